/*
 * Tests signing in with Google and Facebook and linking a Google account from the lobby's account
 * page. A simulated sign-in hands out codes issued by the local backend, which then redeems them,
 * so the whole exchange runs without the real services. Panel() logs in a guest and builds the
 * page by hand. The tests then press its buttons and follow the result through pop-up texts, saved
 * preferences and recorded calls.
 */
#include <gtest/gtest.h>

#include "backend/LoginDataManager.h"
#include "backend/UI_LinkAccount.h"
#include "backend/UI_PlayfabFacebookLogin.h"
#include "backend/UI_PlayfabGoogleLogin.h"
#include "backend/tests/LoginFixture.h"
#include "engine/ui/Graphic.h"
#include "platform/signin/GoogleSignIn.h"

namespace {

using namespace backend_testing;
namespace errors = platform::backend::errors;
using platform::GoogleSignIn;

class LinkTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    GoogleSignIn::Get().account = "g-1";
    // The code comes from the same backend that will redeem it and is stamped with that backend's
    // clock, so both sides agree on the time.
    GoogleSignIn::Get().issuer = [this](const std::string& id) -> std::optional<std::string> {
      return backend->google().IssueCode(id, backend->clock());
    };
  }
  // A guest logged in with the panel of the lobby's account page beside it.
  UI_LinkAccount& Panel() {
    OpenLogin();
    bool answered = false;
    platform::backend::LoginWithCustomIDRequest r;
    r.CustomId = "guest-1";
    r.CreateAccount = true;
    BackendClient::Get().LoginWithCustomID(
        r, [&](const platform::backend::LoginResult& res) { PlayFabManager::playfabID = res.PlayFabId; answered = true; },
        [&](const BackendError&) { answered = true; });
    // The callbacks hold references to a local variable, and the page needs the player id, so the
    // login has to finish before going on.
    Until([&] { return answered; });
    auto* go = engine::GameObject::Create("UI_LinkAccount");
    // Kept inactive while its buttons are attached; each test switches it on itself, which is what
    // starts the account query.
    go->SetActive(false);
    auto* panel = go->AddComponent<UI_LinkAccount>();
    // Walks over the three button fields through pointers to members, so all of them get the same
    // image, button and hidden light.
    for (auto member : {&UI_LinkAccount::btn_linkFacebook, &UI_LinkAccount::btn_linkGoogle, &UI_LinkAccount::btn_linkEmail}) {
      auto* b = engine::GameObject::Create("btn", go->transform());
      b->AddComponent<engine::Image>();
      panel->*member = b->AddComponent<engine::Button>();
      // The name matters: Light() finds this child by "im_light".
      engine::GameObject::Create("im_light", b->transform())->SetActive(false);
    }
    return *panel;
  }
  static bool Light(const engine::Ref<engine::Button>& b) {
    return UIManager::GetChild(b->transform(), "im_light")->gameObject()->activeSelf();
  }
};

TEST_F(LinkTest, AGoogleLoginSetsItsMarkThenTheLoginClearsIt) {
  // The saved mark makes the login scene go straight to Google; after the login it must read 0
  // again.
  engine::PlayerPrefs::SetInt("loginWithGoogle", 1);
  OpenLogin();
  Until([&] { return !PlayFabManager::playfabID.empty(); });
  EXPECT_EQ(Calls("LoginWithGoogleAccount").size(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("loginWithGoogle"), 0);
  // A refused sign-in leaves the login screen with the pop-up.
  GoogleSignIn::Get().account.clear();
  UI_PlayfabGoogleLogin::me->GoGoogleLogin();
  Frames(2);
  EXPECT_EQ(PopText(), "L_tip_googlelogin_error");
}

TEST_F(LinkTest, TheFacebookShellEndsItsAttemptAtOnce) {
  OpenLogin();
  UI_PlayfabFacebookLogin::me->GoFacebookLogin();
  // No frame is stepped after the attempt, so the wait must already be lowered when the call
  // returns.
  EXPECT_FALSE(UIManager::openWait);
  EXPECT_NE(UI_PlayfabFacebookLogin::me->_message.find("Facebook登陆失败: "), std::string::npos);
}

TEST_F(LinkTest, TheMarksComeFromTheAccountInfoWhichIsAskedAgainAfterAFailure) {
  UI_LinkAccount& panel = Panel();
  // Only the account query fails; other calls go through as usual.
  transport->failWith = [](const std::string& api, const Json&) -> std::optional<BackendError> {
    if (api == "GetAccountInfo") return Failure(errors::kFailedToReceive);
    return std::nullopt;
  };
  panel.gameObject()->SetActive(true);
  Frames(3);
  EXPECT_FALSE(PlayFabManager::me->b_linkCheckOver);
  transport->failWith = nullptr;
  // Switching the page off and on triggers the second query. The count of 2 below includes the
  // failed one.
  panel.gameObject()->SetActive(false);
  panel.gameObject()->SetActive(true);
  Until([&] { return PlayFabManager::me->b_linkCheckOver; });
  EXPECT_EQ(Calls("GetAccountInfo").size(), 2u);
  EXPECT_FALSE(Light(panel.btn_linkGoogle));
  EXPECT_TRUE(panel.btn_linkEmail->interactable());
}

TEST_F(LinkTest, ALinkRedeemsOneCodeAndTheLoginSceneSignsInAfresh) {
  UI_LinkAccount& panel = Panel();
  panel.gameObject()->SetActive(true);
  Until([&] { return PlayFabManager::me->b_linkCheckOver; });
  const std::string player = PlayFabManager::playfabID;
  panel.LinckGoogle();
  Until([&] { return PopText() == "L_lgn_linkok"; });
  EXPECT_TRUE(Light(panel.btn_linkGoogle));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("loginWithGoogle"), 1);
  EXPECT_EQ(Calls("LinkGoogleAccount").size(), 1u);
  // Linking must use up its code on the link call alone. The login with Google comes only after OK
  // is clicked, and it has to lead to the same player as before.
  EXPECT_TRUE(Calls("LoginWithGoogleAccount").empty());
  UI_PopCom::me->ClickOK();
  Until([&] { return Calls("LoginWithGoogleAccount").size() == 1u && PlayFabManager::playfabID == player; });
  // Extra frames would reveal a second login started by the same mark.
  Frames(5);
  EXPECT_EQ(Calls("LoginWithGoogleAccount").size(), 1u);
  // The return to login after a link is not a sign-out, unlike the one after an unlink.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 0);
}

TEST_F(LinkTest, LinkAndUnlinkOutcomes) {
  // A Google account already linked to another player.
  backend->Handle("LoginWithGoogleAccount", "",
                  {{"ServerAuthCode", backend->google().IssueCode("g-1", backend->clock())}, {"CreateAccount", true}});
  UI_LinkAccount& panel = Panel();
  panel.gameObject()->SetActive(true);
  Until([&] { return PlayFabManager::me->b_linkCheckOver; });
  panel.LinckGoogle();
  Until([&] { return PopText() == "L_link_notreplace"; });
  EXPECT_FALSE(UIManager::openWait);
  // A refused sign-in.
  GoogleSignIn::Get().account.clear();
  panel.LinckGoogle();
  Until([&] { return PopText() == "L_tip_poserror"; });
  // The only link: the red warning, then the unlink signs out.
  GoogleSignIn::Get().account = "g-2";
  panel.LinckGoogle();
  Until([&] { return PopText() == "L_lgn_linkok"; });
  // With the email link cleared, Google is the only link left, so pressing the same button again
  // now asks for an unlink with the red warning.
  PlayFabManager::me->b_emailLinkOver = false;
  panel.LinckGoogle();
  EXPECT_EQ(PopText(), "<color=#FF453B>L_link_zhuyi</color>");
  // The first OK confirms the unlink; the second, after the success text, returns to login with
  // the sign-out mark set.
  UI_PopCom::me->ClickOK();
  Until([&] { return PopText() == "L_zxchenggong"; });
  EXPECT_FALSE(PlayFabManager::me->b_googleLinkOver);
  UI_PopCom::me->ClickOK();
  Frames(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frmSignOut"), 1);
}

}  // namespace
