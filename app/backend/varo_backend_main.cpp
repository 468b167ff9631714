// varo-backend: the local backend served over HTTP on loopback.
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/backend_local/LocalBackendServer.h"
#include "platform/backend_local/scripts/JinJiEvent.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/SeasonEnd.h"

namespace {

// Written by the signal handler and polled by the loop in main. volatile sig_atomic_t is a type
// that a handler may set without breaking into a half-done access, so the handler does nothing but
// set it.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: varo-backend [--data DIR] [--tables DIR] [--host ADDRESS] [--port N]\n"
               "                    [--title-id ID] [--password-iterations N] [--seed-player CUSTOM_ID]\n"
               "                    [--fast-clients] [--payment-key HEX] [--ads-key HEX] [--end-season]\n"
               "                    [--jinji-event FILE]\n"
               "  --data DIR              folder of the database file (default ./backend-data)\n"
               "  --tables DIR            the game's table assets (default ./assets/tables)\n"
               "  --host ADDRESS          address to listen on (default 127.0.0.1)\n"
               "  --port N                port (default 8717; 0 picks a free one)\n"
               "  --title-id ID           accept only this title id (default: any)\n"
               "  --password-iterations N PBKDF2 rounds for new passwords (default 100000)\n"
               "  --seed-player CUSTOM_ID give that account (created when missing) the seasoned demo\n"
               "                          player's state from the backend content, then exit\n"
               "  --end-season            end the Season, then exit: every player with a Season clear\n"
               "                          gets a result (best layer, place, the place's diamonds and\n"
               "                          devices of season_end.json) to settle once in the game; a\n"
               "                          player whose last result is unsettled keeps it\n"
               "  --payment-key HEX       the payment stand-in's Ed25519 public key (64 hex digits) that\n"
               "                          real-money receipts must carry (default: that of its key file,\n"
               "                          VARO_PAYMENT_KEY_FILE or ~/.varo/payment_ed25519.key)\n"
               "  --ads-key HEX           the ads stand-in's Ed25519 public key (64 hex digits) that\n"
               "                          rewarded-video view reports must carry (default: that of its\n"
               "                          key file, VARO_ADS_KEY_FILE or ~/.varo/ads_ed25519.key)\n"
               "  --jinji-event FILE      the JinJi event (default: jinji_event.json of the backend\n"
               "                          content); a changed file starts a new event. Its state is\n"
               "                          served by GET of /release/JJ-GetData-166\n"
               "  --fast-clients          answer level results without waiting for the level's shortest\n"
               "                          battle, for headless runners and tests; unsafe for players\n");
}

// The bytes of a hex text; empty when it is not hex of whole bytes.
std::string HexBytes(const std::string& hex) {
  // Takes two digits at a time: "0aff" becomes the bytes 0x0a and 0xff. A single bad pair discards
  // the whole result, so callers can tell bad text by the size alone.
  std::string out;
  if (hex.size() % 2 != 0) return out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = hex.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    // strtol also takes leading blanks and signs, so " f" and "+f" would parse. The check of the
    // first character refuses them, and *end refuses a bad second one, as in "f-".
    if (!end || *end || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return std::string();
    out.push_back(static_cast<char>(v));
  }
  return out;
}

bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  // A number too large for long comes back as LONG_MAX, which the upper limit below refuses as
  // well, so errno needs no look. On failure out keeps its old value.
  long v = std::strtol(text, &end, 10);
  if (!end || *end || v < 0 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// Exit codes: 0 for help, a finished one-time task or a normal stop, 2 for bad arguments, and 1
// when the work itself fails or throws.
int main(int argc, char** argv) {
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = "backend-data";
  settings.tablesFolder = "assets/tables";
  std::string host = "127.0.0.1";
  int port = 8717;
  std::string seedPlayer;
  bool endSeason = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Starts as "a value follows" and then carries the result of the option's own check. A valued
    // option at the end of the line matches none of the branches that ask for ok and lands in the
    // last else, so it gets the usage text like an unknown option.
    bool ok = value != nullptr;
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else if (a == "--fast-clients") {
      settings.fastClients = true;
      // The options without a value skip the extra ++i at the end of the loop, which would
      // otherwise swallow the argument after them.
      continue;
    } else if (a == "--end-season") {
      endSeason = true;
      continue;
    } else if (a == "--data" && ok) {
      settings.dataFolder = value;
    } else if (a == "--tables" && ok) {
      settings.tablesFolder = value;
    } else if (a == "--host" && ok) {
      host = value;
    } else if (a == "--port" && ok) {
      // Port 0 passes on purpose, as it asks for a free port; ParseInt has already refused
      // negative numbers, so only the upper bound is left to check.
      ok = ParseInt(value, port) && port <= 65535;
    } else if (a == "--payment-key" && ok) {
      settings.paymentPublicKey = HexBytes(value);
      // 64 hex digits make 32 bytes. Text that isn't hex gives an empty string and fails this same
      // test, so no separate error path is needed.
      ok = settings.paymentPublicKey.size() == 32;
    } else if (a == "--ads-key" && ok) {
      settings.adsPublicKey = HexBytes(value);
      ok = settings.adsPublicKey.size() == 32;
    } else if (a == "--jinji-event" && ok) {
      settings.jinjiEventFile = value;
      ok = !settings.jinjiEventFile.empty();
    } else if (a == "--title-id" && ok) {
      settings.titleId = value;
    } else if (a == "--seed-player" && ok) {
      seedPlayer = value;
      ok = !seedPlayer.empty();
    } else if (a == "--password-iterations" && ok) {
      ok = ParseInt(value, settings.passwordIterations) && settings.passwordIterations > 0;
    } else {
      ok = false;
    }
    if (!ok) {
      Usage(stderr);
      return 2;
    }
    // Steps over the value that the option just used, so that it isn't read as an option in the
    // next round.
    ++i;
  }

  // Failed calls and refused requests go to stderr; the kept lines stay few.
  engine::LogSink::Get().SetEcho(true);
  engine::LogSink::Get().SetCapacity(1000);
  try {
    // Seeding runs before the season's end, so with both options the seeded state is in place when
    // EndSeason runs. Each task builds its backend in a block of its own, and the first is gone
    // before the second opens the data folder.
    if (!seedPlayer.empty()) {
      platform::local::LocalBackend backend(settings);
      auto player = platform::local::playerdata::SeedPlayer(backend, seedPlayer);
      if (!player) {
        std::fprintf(stderr, "varo-backend: the seasoned player data is missing from the backend content\n");
        return 1;
      }
      std::printf("seeded %s as player %s\n", seedPlayer.c_str(), player->c_str());
      // With --end-season given too, the run goes on to the next block instead of exiting here.
      if (!endSeason) return 0;
    }
    if (endSeason) {
      platform::local::LocalBackend backend(settings);
      const auto outcome = platform::local::seasonend::EndSeason(backend);
      std::printf("season ended: %d results, %d unsettled kept\n", outcome.recorded, outcome.kept);
      return 0;
    }
    platform::local::LocalBackendServer server(settings);
    // Gives the port really in use, or a negative number when it can't listen. With --port 0 the
    // result differs from port, so the line printed further down uses bound.
    int bound = server.Start(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "varo-backend: cannot listen on %s:%d\n", host.c_str(), port);
      return 1;
    }
    if (settings.fastClients)
      std::printf("varo-backend: --fast-clients: level results are not held to their shortest battle; unsafe for "
                  "players\n");
    // Only decides whether a notice is printed; the server keeps running without an event.
    const bool event = server.WithBackend([](platform::local::LocalBackend& b) {
      return platform::local::jinji::EventBody(b).has_value();
    });
    if (!event) std::fprintf(stderr, "varo-backend: no JinJi event is served (see the log above)\n");
    std::printf("varo-backend listening on %s:%d, data in %s\n", host.c_str(), bound, settings.dataFolder.c_str());
    // Stdout into a pipe is buffered in blocks, so without the flush a parent process waiting for
    // the port would not see the line while the server runs.
    std::fflush(stdout);
    // From here on SIGINT and SIGTERM end the loop below, which looks at the flag about every 100
    // ms, so that Stop() and the destructors run instead of the process dying at once.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) ::usleep(100 * 1000);
    server.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varo-backend: %s\n", e.what());
    return 1;
  }
  return 0;
}
