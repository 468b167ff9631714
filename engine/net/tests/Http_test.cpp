/*
 * Runs the HTTP client against a real file server on this machine, covering plain answers, resumed
 * and cut downloads, body sinks, streaming, timeouts and local files. A request makes progress
 * through Http::Pump, while its completion callback waits for a frame, so the tests drive both by
 * hand and the order of the two matters. The server's delay, drop and failure settings create the
 * faults, and what arrives is compared with the bytes the fixture wrote to disk. Loops that wait
 * are bounded, so a stuck transfer shows up as a failed check instead of a hang.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "EngineFixture.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/LoopbackServer.h"
#include "platform/crypto/Crypto.h"

namespace engine::testing {
namespace {

// Each test gets a fresh server, so a drop, delay or failure set in one test cannot carry over to
// the next.
class HttpTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The asset path is read only after the base fixture is set up, and the server needs the
    // finished folder name, which is why server_ is a pointer filled in here.
    folder_ = Application::streamingAssetsPath() + "/served";
    Files::CreateDirectory(folder_ + "/Android");
    body_.resize(1 << 20);
    // Mixing in the block number makes neighbouring 512-byte blocks differ: byte 0 is 0, while
    // byte 512 is 0 ^ 1 = 1. A block that is lost, repeated or misplaced then fails the
    // comparison, which a plain 256-byte cycle could hide.
    for (std::size_t i = 0; i < body_.size(); ++i) body_[i] = static_cast<char>((i * 131) ^ (i >> 9));
    Files::WriteAllBytes(folder_ + "/Android/big.bin", body_);
    server_ = std::make_unique<LoopbackServer>(folder_);
  }
  void TearDown() override {
    // The server goes first, so it no longer serves the folder while the base fixture tears down.
    server_.reset();
    EngineTest::TearDown();
  }
  std::string Url(const std::string& rel) const { return server_->baseUrl() + rel; }
  // Alternates waiting for the network with frames, as the game's loop does.
  static void RunUntilDone(const HttpRequest& r, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !r.isDone(); ++i) {
      Http::Pump(2);
      Frames(1);
    }
    // A request can become done in the last pump, after which no frame has run; this one gives its
    // completion callback a chance to run.
    Frames(1);
  }

  // A GET of rel whose body sink counts into `into` and answers `ok`; not sent yet.
  std::shared_ptr<HttpRequest> Counted(const std::string& rel, std::atomic<std::size_t>& into, bool ok = true) const {
    auto r = std::make_shared<HttpRequest>();
    r->url = Url(rel);
    // The sink keeps a reference to the counter, so the counter must outlive the request. It is
    // atomic because the sink runs on the transfer's writer thread while the test reads it.
    r->bodySink = [&into, ok](std::string_view bytes) {
      into += bytes.size();
      return ok;
    };
    return r;
  }

  std::string folder_;
  std::string body_;
  std::unique_ptr<LoopbackServer> server_;
};

TEST_F(HttpTest, HeadAndErrorStates) {
  auto head = Http::Head(Url("Android/big.bin"));
  RunUntilDone(*head);
  ASSERT_TRUE(head->ok()) << head->error();
  EXPECT_EQ(head->responseCode(), 200);
  // The header is asked for in lower case here and in mixed case below: lookup must not depend on
  // case.
  EXPECT_EQ(std::stoll(*head->GetResponseHeader("content-length")), static_cast<long long>(body_.size()));
  EXPECT_EQ(*head->GetResponseHeader("Accept-Ranges"), "bytes");
  EXPECT_TRUE(head->data().empty());

  auto missing = Http::Get(Url("Android/none.bin"));
  // %2F is an encoded slash, so this path stands for ../../etc/passwd, which climbs out of the
  // served folder.
  auto outside = Http::Get(Url("..%2F..%2Fetc%2Fpasswd"));
  auto refused = std::make_shared<HttpRequest>();
  {
    // The server lives only for this block. Its port was really bound and is given up at the
    // closing brace, so the request sent afterwards finds no listener.
    LoopbackServer closed(folder_);
    refused->url = closed.baseUrl() + "x";
  }
  Http::Send(refused);
  RunUntilDone(*missing);
  RunUntilDone(*outside);
  RunUntilDone(*refused);
  EXPECT_EQ(missing->result(), HttpResult::ProtocolError);
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(outside->responseCode(), 404) << "the server keeps to its folder";
  EXPECT_EQ(refused->result(), HttpResult::ConnectionError);
  EXPECT_FALSE(refused->error().empty());
}

// The downloader's way: open the partial file, ask for the rest with a range
// whose end is the total length, append what arrived each frame.
TEST_F(HttpTest, RangedGetResumesAFileAndItsDigestMatches) {
  const std::string local = Application::persistentDataPath() + "/AssetBundles/big.bin";
  const std::size_t have = 300001;
  ASSERT_TRUE(Files::WriteAllBytes(local, body_.substr(0, have)));
  FileStream f;
  ASSERT_TRUE(f.Open(local));
  ASSERT_TRUE(f.Seek(f.Length()));
  // The range's end is one past the last byte: 1048576, where the last index is 1048575. The
  // server clamps it, so the request log shows 1048576 but Content-Range reports 1048575.
  auto r = Http::Get(Url("Android/big.bin"),
                     {{"Range", "bytes=" + std::to_string(have) + "-" + std::to_string(body_.size())}});
  std::size_t index = 0;
  for (int i = 0; i < 3000 && !r->isDone(); ++i) {
    Http::Pump(2);
    Frames(1);
    // data() keeps growing, so only the tail beyond index is appended. The write comes after the
    // pump in the same pass, so the pass in which the request becomes done still saves the last
    // bytes.
    f.Write(r->data().data() + index, r->data().size() - index);
    index = r->data().size();
  }
  // Closing comes before the digest, which reads the file by its path and needs all written bytes
  // there.
  f.Close();
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->responseCode(), 206);
  EXPECT_EQ(*r->GetResponseHeader("Content-Range"),
            "bytes " + std::to_string(have) + "-" + std::to_string(body_.size() - 1) + "/" + std::to_string(body_.size()));
  EXPECT_EQ(*platform::Crypto::Md5FileHex(local), platform::Crypto::Md5Hex(body_));
  ASSERT_FALSE(server_->Requests().empty());
  EXPECT_EQ(server_->Requests().back(), "GET /Android/big.bin bytes=300001-1048576");
}

// A body sink takes the body on the transfer's writer thread in large blocks;
// the request is done only once every byte is taken.
TEST_F(HttpTest, BodySinkTakesTheWholeBodyInBlocksBeforeTheRequestIsDone) {
  Files::WriteAllBytes(folder_ + "/Android/huge.bin", body_ + body_ + body_);
  struct Taken {
    std::mutex m;
    std::string all;
    std::size_t blocks = 0;
  };
  // Shared ownership lets the sink keep this alive for as long as the request holds the sink.
  auto taken = std::make_shared<Taken>();
  auto r = std::make_shared<HttpRequest>();
  r->url = Url("Android/huge.bin");
  const auto main = std::this_thread::get_id();
  std::atomic<bool> offMain{true};
  r->bodySink = [taken, main, &offMain](std::string_view bytes) {
    // Latches to false: after one block on the main thread, later blocks cannot set it back to
    // true.
    offMain = offMain && std::this_thread::get_id() != main;
    std::lock_guard lock(taken->m);
    taken->all.append(bytes);
    ++taken->blocks;
    return true;
  };
  Http::Send(r);
  RunUntilDone(*r);
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_TRUE(offMain);
  std::lock_guard lock(taken->m);
  EXPECT_EQ(taken->all, body_ + body_ + body_);
  // Three MiB in blocks of about one MiB make three calls; the fourth leaves room for a remainder.
  EXPECT_LE(taken->blocks, 4u) << "blocks of about a MiB";
  EXPECT_TRUE(r->data().empty());
  EXPECT_EQ(r->downloadedBytes(), 3 * body_.size());
}

TEST_F(HttpTest, BodySinkGetsNoByteOfARefusedAnswerAndAFailingSinkEndsTheTransfer) {
  std::atomic<std::size_t> got{0}, failing{0};
  // Only the next GET fails, so the second request below gets the real file and its error can come
  // only from the sink.
  server_->SetFailGets(1);
  auto refused = Counted("Android/big.bin", got);
  refused->acceptResponse = [](const HttpRequest& q) { return q.responseCode() == 200; };
  Http::Send(refused);
  RunUntilDone(*refused);
  EXPECT_EQ(refused->result(), HttpResult::ProtocolError);
  EXPECT_EQ(refused->error(), "response refused: HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(refused->responseCode(), 500);
  EXPECT_EQ(got, 0u);

  // The sink counts its bytes before it answers false, so the counter is above zero even though
  // the transfer fails.
  auto broken = Http::Send(Counted("Android/big.bin", failing, false));
  RunUntilDone(*broken);
  EXPECT_EQ(broken->result(), HttpResult::ConnectionError);
  EXPECT_EQ(broken->error(), "body sink failed");
  EXPECT_GT(failing, 0u);
}

// A cut body and an aborted one keep what arrived: the sink has taken it when the request is done.
TEST_F(HttpTest, BodySinkKeepsWhatArrivedOfACutOrAbortedTransfer) {
  std::atomic<std::size_t> got{0}, some{0};
  server_->SetDropAfterBytes(70000);
  auto cut = Http::Send(Counted("Android/big.bin", got));
  RunUntilDone(*cut);
  EXPECT_EQ(cut->result(), HttpResult::ConnectionError);
  // 70000 bytes are far less than one block, so this holds only if a partly filled block is also
  // handed over before the request is done.
  EXPECT_EQ(got, 70000u);

  server_->SetDropAfterBytes(-1);
  // Sixty-four chunks 5 ms apart stretch the body to about 320 ms, so the abort lands in the
  // middle. Three chunks make 49152 bytes, so the 50000 mark needs a fourth.
  server_->SetChunkDelayMs(5, 16 * 1024);
  auto stopped = Http::Send(Counted("Android/big.bin", some));
  for (int i = 0; i < 3000 && stopped->downloadedBytes() < 50000; ++i) {
    Http::Pump(2);
    Frames(1);
  }
  stopped->Abort();
  // No pump or frame runs between the abort and this check: Abort itself must return with the sink
  // having taken every counted byte.
  EXPECT_EQ(some, stopped->downloadedBytes());
  EXPECT_GE(some, 50000u);
  server_->SetChunkDelayMs(0);
}

TEST_F(HttpTest, TakingReceivedBytesKeepsMemorySmall) {
  server_->SetChunkDelayMs(2, 64 * 1024);
  auto r = Http::Get(Url("Android/big.bin"));
  std::string all, part;
  std::size_t largest = 0;
  for (int i = 0; i < 3000 && !r->isDone(); ++i) {
    Http::Pump(2);
    Frames(1);
    // Each take replaces part and empties the request's own buffer, so data() stays empty while
    // downloadedBytes() goes on counting the whole body.
    r->TakeReceived(part);
    largest = std::max(largest, part.size());
    all += part;
    EXPECT_TRUE(r->data().empty());
  }
  ASSERT_TRUE(r->ok()) << r->error();
  r->TakeReceived(part);
  all += part;
  EXPECT_EQ(all, body_);
  EXPECT_EQ(r->downloadedBytes(), body_.size());
  EXPECT_LT(largest, body_.size());
}

TEST_F(HttpTest, StreamedBodyWaitsInTheSocketUntilTheNextTake) {
  // This limit is shared by all requests. It is put back before the first ASSERT, which would
  // leave the test early and let the small limit leak into later tests.
  const std::size_t saved = Http::streamBufferBytes;
  Http::streamBufferBytes = 64 * 1024;
  const std::size_t bound = Http::streamBufferBytes + 16 * 1024;  // one more library write at most
  auto r = Http::Get(Url("Android/big.bin"));
  std::string all, part;
  r->TakeReceived(part);  // streamed from the first byte on
  // With nobody taking, the request may hold at most 65536 + 16384 = 81920 bytes, so a body of
  // 1048576 cannot finish here.
  for (int i = 0; i < 20; ++i) Http::Pump(5);  // a fast server, nobody taking
  EXPECT_LE(r->data().size(), bound);
  EXPECT_FALSE(r->isDone());
  int takes = 0;
  for (int i = 0; i < 3000 && !r->isDone(); ++i) {
    Http::Pump(2);
    r->TakeReceived(part);
    EXPECT_LE(part.size(), bound);
    if (!part.empty()) ++takes;
    all += part;
  }
  r->TakeReceived(part);
  all += part;
  Http::streamBufferBytes = saved;
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(all, body_);
  // 1048576 / 81920 rounds down to 12, so the body cannot have come through in fewer takes.
  EXPECT_GE(takes, static_cast<int>(body_.size() / bound));
}

TEST_F(HttpTest, DroppedConnectionReportsErrorWithBytesSoFar) {
  server_->SetDropAfterBytes(200000);
  server_->SetChunkDelayMs(5, 50000);
  auto r = Http::Get(Url("Android/big.bin"));
  std::vector<std::size_t> seen;
  for (int i = 0; i < 3000 && !r->isDone(); ++i) {
    Http::Pump(2);
    Frames(1);
    // Sizes are noted only while the request still runs; a size seen after its end would not prove
    // that bytes were readable on the way.
    if (!r->isDone()) seen.push_back(r->data().size());
  }
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), HttpResult::ConnectionError);
  EXPECT_EQ(r->data(), body_.substr(0, 200000));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](std::size_t n) { return n > 0 && n < 200000; }))
      << "bytes are readable while the request runs";
}

TEST_F(HttpTest, CallbacksRunOnlyInsideTheFramePoll) {
  int calls = 0;
  auto r = std::make_shared<HttpRequest>();
  r->url = Url("Android/big.bin");
  r->completed = [&](HttpRequest& done) {
    EXPECT_TRUE(Engine::Get().inFrame());
    EXPECT_TRUE(done.ok());
    ++calls;
    throw std::runtime_error("listener failed");
  };
  Http::Send(r);
  EXPECT_FALSE(r->isDone()) << "nothing is answered inside the call";
  // Only pumps and no frames, so the transfer can finish while its callback is still held back.
  for (int i = 0; i < 3000 && !r->isDone(); ++i) Http::Pump(5);
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(calls, 0) << "pumping the transfer runs no callback";
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Log().Contains("listener failed")) << "a failing callback is logged, the frame goes on";
  // Further frames show that a callback which threw is not called again and that its request does
  // not stay active.
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, TimeoutAndAbort) {
  // The server stays silent for 3 s, far beyond the 0.2 s timeout, so neither request can finish
  // normally.
  server_->SetAnswerDelayMs(3000);
  auto slow = std::make_shared<HttpRequest>();
  slow->url = Url("Android/big.bin");
  slow->timeoutSeconds = 0.2f;
  Http::Send(slow);
  int aborted = 0;
  auto cancelled = std::make_shared<HttpRequest>();
  cancelled->url = Url("Android/big.bin");
  // Adds one only for the abort's own message, so a final count of 1 proves both a single call and
  // the right error.
  cancelled->completed = [&](HttpRequest& r) { aborted += r.error() == "Request aborted"; };
  Http::Send(cancelled);
  Frames(1);
  // Abort makes the request done at once, but the callback still waits for the next frame.
  cancelled->Abort();
  EXPECT_TRUE(cancelled->isDone());
  EXPECT_EQ(aborted, 0);
  Frames(1);
  EXPECT_EQ(aborted, 1);
  RunUntilDone(*slow);
  EXPECT_EQ(slow->result(), HttpResult::ConnectionError);
  EXPECT_NE(slow->error().find("timeout"), std::string::npos) << slow->error();
}

TEST_F(HttpTest, ReadsLocalFilesByPathOrFileAddress) {
  const std::string path = Application::streamingAssetsPath() + "/FileCfg.json";
  Files::WriteAllBytes(path, "{\"files\":{}}");
  auto bare = Http::Get(path);
  auto url = Http::Get("file://" + path);
  auto none = Http::Get(path + ".missing");
  RunUntilDone(*bare);
  RunUntilDone(*url);
  RunUntilDone(*none);
  EXPECT_EQ(bare->data(), "{\"files\":{}}");
  EXPECT_EQ(url->data(), bare->data());
  // A missing local file is a connection error, unlike the protocol error of a 404, as no server
  // answered.
  EXPECT_EQ(none->result(), HttpResult::ConnectionError);
}

}  // namespace
}  // namespace engine::testing
