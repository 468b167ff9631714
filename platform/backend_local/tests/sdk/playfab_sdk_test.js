// Every API of the local backend through the hosted service's node SDK: its
// own request code, URLs (with their ?sdk= query) and callbacks, its https
// transport pointed at loopback by its base URL setting.
"use strict";
const http = require("http");
const https = require("https");

// The one shim: the SDK speaks https only; the local backend plain http.
https.request = (options, onAnswer) => http.request({ ...options, protocol: "http:" }, onAnswer);

const { PlayFab, PlayFabClient } = require(process.env.VARO_SDK_DIR);
PlayFab.settings.titleId = "VARO1";
PlayFab.settings.productionUrl = "https://127.0.0.1:" + process.env.VARO_BACKEND_PORT;

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    console.log("FAILED: " + what);
  }
}

// One SDK call, through its callback.
function call(api, request) {
  return new Promise((resolve) => PlayFabClient[api](request, (error, result) => resolve({ error, result })));
}

function expectOk(api, got, test) {
  check(got.error === null && got.result && got.result.code === 200 && got.result.status === "OK",
        api + " answers OK: " + JSON.stringify(got.error || got.result));
  if (got.result && test) check(test(got.result.data), api + " data: " + JSON.stringify(got.result.data));
}

// The service's error envelope, as its clients read it.
function expectError(api, got, code, error) {
  const e = got.error || {};
  check(got.result === null && e.code === code && e.error === error && typeof e.status === "string" &&
        typeof e.errorMessage === "string" && e.errorMessage.length > 0 && !("data" in e),
        api + " fails with " + code + " " + error + ": " + JSON.stringify(got.error || got.result));
  if (e.errorCode !== undefined) check(Number.isInteger(e.errorCode), api + " errorCode is a number");
}

async function main() {
  const guest = await call("LoginWithCustomID", { CustomId: "sdk-guest", CreateAccount: true });
  expectOk("LoginWithCustomID", guest, (d) => typeof d.SessionTicket === "string" && d.NewlyCreated === true);
  const guestId = guest.result && guest.result.data.PlayFabId;
  expectError("LoginWithCustomID", await call("LoginWithCustomID", { CustomId: "sdk-nobody" }), 400, "AccountNotFound");

  expectOk("RegisterPlayFabUser", await call("RegisterPlayFabUser",
      { Email: "sdk@example.com", Password: "sdk-password", Username: "sdkuser" }),
      (d) => typeof d.PlayFabId === "string" && d.Username === "sdkuser");
  expectError("RegisterPlayFabUser", await call("RegisterPlayFabUser",
      { Email: "sdk@example.com", Password: "sdk-password" }), 400, "EmailAddressNotAvailable");

  expectOk("LoginWithEmailAddress", await call("LoginWithEmailAddress",
      { Email: "sdk@example.com", Password: "sdk-password" }), (d) => d.NewlyCreated === false);
  expectError("LoginWithEmailAddress", await call("LoginWithEmailAddress",
      { Email: "sdk@example.com", Password: "wrong-password" }), 400, "InvalidEmailAddressOrPassword");

  // Codes come from the sign-in stand-in only; a made-up one is the error form.
  expectError("LoginWithGoogleAccount", await call("LoginWithGoogleAccount",
      { ServerAuthCode: "made-up", CreateAccount: true }), 400, "InvalidGoogleToken");

  expectOk("SendAccountRecoveryEmail", await call("SendAccountRecoveryEmail",
      { Email: "sdk@example.com", TitleId: "VARO1" }));
  expectError("SendAccountRecoveryEmail", await call("SendAccountRecoveryEmail",
      { Email: "nobody@example.com", TitleId: "VARO1" }), 400, "AccountNotFound");

  // The calls of a session, as the guest again.
  expectOk("LoginWithCustomID", await call("LoginWithCustomID", { CustomId: "sdk-guest", CreateAccount: true }),
           (d) => d.PlayFabId === guestId && d.NewlyCreated === false);
  expectOk("GetAccountInfo", await call("GetAccountInfo", {}),
           (d) => d.AccountInfo.PlayFabId === guestId && d.AccountInfo.CustomIdInfo.CustomId === "sdk-guest");
  expectError("GetAccountInfo", await call("GetAccountInfo", { PlayFabId: "0000000000000000" }), 400, "AccountNotFound");

  expectOk("AddUsernamePassword", await call("AddUsernamePassword",
      { Email: "guest@example.com", Password: "guest-password", Username: "sdkguest" }),
      (d) => d.Username === "sdkguest");
  expectError("AddUsernamePassword", await call("AddUsernamePassword",
      { Email: "guest2@example.com", Password: "guest-password" }), 400, "AccountAlreadyLinked");

  expectError("LinkGoogleAccount", await call("LinkGoogleAccount", { ServerAuthCode: "made-up" }), 400,
              "InvalidGoogleToken");
  expectError("UnlinkGoogleAccount", await call("UnlinkGoogleAccount", {}), 400, "AccountNotLinked");
  expectError("UnlinkFacebookAccount", await call("UnlinkFacebookAccount", {}), 400, "AccountNotLinked");

  expectOk("UpdateUserTitleDisplayName", await call("UpdateUserTitleDisplayName", { DisplayName: "Sdk Player" }),
           (d) => d.DisplayName === "Sdk Player");
  expectError("UpdateUserTitleDisplayName", await call("UpdateUserTitleDisplayName", { DisplayName: "Sdk " }), 400,
              "InvalidParams");

  expectOk("GetTitleNews", await call("GetTitleNews", { Count: 5 }), (d) => Array.isArray(d.News));

  expectOk("ExecuteCloudScript", await call("ExecuteCloudScript",
      { FunctionName: "GetSetTime", FunctionParameter: { rc_getSetTimeData: "saveNow" }, RequestId: "sdk-1" }),
      (d) => d.FunctionName === "GetSetTime");
  expectOk("ExecuteCloudScript", await call("ExecuteCloudScript",
      { FunctionName: "GetSetTime", FunctionParameter: { rc_getSetTimeData: "getdiffer" } }),
      (d) => d.FunctionName === "GetSetTime" && d.FunctionResult !== undefined);
  expectError("ExecuteCloudScript", await call("ExecuteCloudScript", { FunctionName: "NoSuchScript" }), 400,
              "CloudScriptNotFound");
  expectError("ExecuteCloudScript", await call("ExecuteCloudScript",
      { FunctionName: "GetSetTime", FunctionParameter: { rc_getSetTimeData: "neither" } }), 400,
      "CloudScriptArgumentError");

  // An API the backend does not serve, through the SDK's own request function.
  const unknown = await new Promise((resolve) => PlayFab.MakeRequest(PlayFab.GetServerUrl() + "/Client/GetFriendsList",
      {}, "X-Authorization", PlayFab._internalSettings.sessionTicket, (error, result) => resolve({ error, result })));
  expectError("GetFriendsList", unknown, 404, "APINotFound");

  PlayFab._internalSettings.sessionTicket = "forged-ticket";
  expectError("GetTitleNews", await call("GetTitleNews", {}), 401, "NotAuthenticated");

  console.log(passed + " passed, " + failed + " failed");
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log("FAILED: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
