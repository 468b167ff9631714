/*
 * Tests the notice panel with its text taken from dic_postType_content and its picture from a file
 * named by url_image. The file is written, replaced or deleted between calls of CallMe, which
 * shows when the panel fetches a picture and when it uses the one kept in saveSprite.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "backend/PlayFabManager.h"
#include "engine/ui/RectTransform.h"
#include "social/UI_PostManger.h"
#include "social/tests/RankFixture.h"

namespace social_testing {
namespace {

// Makes just the start of a PNG, enough for its size to be read; there is no pixel data. Width and
// height are written highest byte first, so 640 becomes 0, 0, 2, 128. The explicit lengths are
// needed because the literals contain zero bytes, at which a plain conversion would stop.
std::string Png(unsigned w, unsigned h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (unsigned v : {w, h})
    for (int sh = 24; sh >= 0; sh -= 8) b += char((v >> sh) & 0xFF);
  return b + std::string("\x08\x06\0\0\0", 5);
}

class PostMangerTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("varo-post-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto* go = Node("UI_PostManger");
    post = go->AddComponent<UI_PostManger>();
    post->tx_title = Node("tx_title", go->transform())->AddComponent<engine::Text>();
    post->tx_content = Node("tx_content", go->transform())->AddComponent<engine::Text>();
    post->im_postTitle = Node("im_postTitle", go->transform())->AddComponent<engine::Image>();
    post->url_image = (folder / "notice.png").string();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    SocialTest::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the next CallMe.
  void Write(const std::string& bytes) { std::ofstream(folder / "notice.png", std::ios::binary) << bytes; }

  std::filesystem::path folder;
  UI_PostManger* post = nullptr;
};

TEST_F(PostMangerTest, TheNoticeTextSizesItsBoxAndOnlyThePostTypeHasContent) {
  m->dic_postType_content["postContent"] = std::string(200, 'a');
  post->CallMe("other");
  EXPECT_EQ(post->tx_content->text(), "");
  post->CallMe("postContent");
  EXPECT_EQ(post->tx_title->text(), "L_gonggao");
  EXPECT_EQ(post->tx_content->text(), std::string(200, 'a'));
  EXPECT_FLOAT_EQ(post->tx_content->rectTransform()->sizeDelta().y, 670.0f);
}

TEST_F(PostMangerTest, AFailedPictureIsLoggedLeavesNoPictureAndIsFetchedAgainNextTime) {
  // No file has been written yet, so this first fetch fails as a download. The next one reads
  // bytes that are no picture and is logged differently.
  post->CallMe("postContent");
  Frames(5);
  EXPECT_FALSE(post->saveSprite);
  EXPECT_FALSE(post->im_postTitle->hasSprite());
  EXPECT_TRUE(Log().Contains("公告图片下载失败"));
  Write("<html>no picture</html>");
  post->CallMe("postContent");
  Frames(5);
  EXPECT_FALSE(post->saveSprite);
  EXPECT_TRUE(Log().Contains("公告图片不是 PNG 或 JPEG 图片"));
  Write(Png(640, 200));
  post->CallMe("postContent");
  Frames(5);
  ASSERT_TRUE(post->saveSprite);
  EXPECT_EQ(post->saveSprite->width, 640);
  EXPECT_EQ(post->saveSprite->height, 200);
  EXPECT_TRUE(post->im_postTitle->hasSprite());
  // Kept: the next opening fetches nothing.
  std::filesystem::remove(folder / "notice.png");
  // Clearing the image by hand, with the file already gone, leaves saveSprite as the only possible
  // source of the picture.
  post->im_postTitle->sprite = {};
  post->CallMe("postContent");
  EXPECT_TRUE(post->im_postTitle->hasSprite());
}

}  // namespace
}  // namespace social_testing
