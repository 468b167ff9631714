/*
 * Runs the mail screen on a scripted transport: tests queue news and answers, build the screen,
 * tap its buttons, then compare what was shown with what was sent. A mail's state lives in
 * dic_newsKey_status, where no entry means new, 0 read or taken and -1 deleted. Changes made while
 * reading wait in dicSaveReady_newsKey_status and go out together when the screen closes. Answers
 * are queued before the step that sends the request, because they are used up in order.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "social/UI_Mail.h"
#include "social/tests/RankFixture.h"

namespace {

using Json = platform::backend::Json;

// The body travels as JSON text inside the news entry, so the screen must parse it a second time.
// Every entry has the same timestamp; the order seen in these tests therefore comes from the
// mail's status and its place in the served list.
Json News(const std::string& id, const Json& body) {
  return {{"NewsId", id}, {"Timestamp", "2024-05-01 09:00:00"}, {"Title", id}, {"Body", body.dump()}};
}
Json Plain(const std::string& text) { return {{"content", {{"English", text}}}}; }

class MailTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    PlayFabManager::language = "English";
    // Mail that names another group is left out, and mail without a group reaches everyone.
    PlayFabManager::userGroup = "A1";
  }
  // Kept out of SetUp because the news is fetched during the frames at its end: a test must call
  // Serve first, or script the failures it wants.
  void Build() {
    auto* go = Node("UI_Mail");
    mail = go->AddComponent<UI_Mail>();
    mail->titleGrid = Node("titleGrid", go->transform());
    mail->pageCach = engine::Templates::Make("page", UI_Mail::kRowBuilder);
    mail->tx_des = Node("tx_des", go->transform())->AddComponent<engine::Text>();
    mail->btn_take = Node("btn_take", go->transform());
    mail->btn_isTakeOver = Node("btn_isTakeOver", go->transform());
    mail->btn_removeMail = Node("btn_removeMail", go->transform());
    mail->obj_outRedPoint = Node("obj_outRedPoint", go->transform());
    // Three slots are the most attachments the screen can show; each needs children with exactly
    // these names.
    for (int k = 0; k < 3; ++k) {
      auto* slot = Node("slot" + std::to_string(k), go->transform());
      Node("quality", slot->transform())->AddComponent<engine::Image>();
      Node("icon", slot->transform())->AddComponent<engine::Image>();
      Node("count", slot->transform())->AddComponent<engine::Text>();
      mail->items.emplace_back(slot->transform());
    }
    Frames(3);
  }
  // Queues the answer for a single fetch; a second fetch needs another call.
  void Serve(const Json& news) { net->script["GetTitleNews"].push_back(Json{{"News", news}}); }
  // Reads the text after tag handling, so a title whose tags are still visible proves that they
  // were not taken as markup.
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (engine::Transform* t : mail->titleGrid->transform()->children())
      out.push_back(t->Find("tx_title")->gameObject()->GetComponent<engine::Text>()->parsedText());
    return out;
  }
  void Select(int row) {
    mail->titleGrid->transform()->GetChild(row)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  }
  std::vector<int> ShownSlots() const {
    std::vector<int> out;
    for (std::size_t k = 0; k < mail->items.size(); ++k)
      if (mail->items[k]->gameObject()->activeSelf()) out.push_back(static_cast<int>(k));
    return out;
  }

  UI_Mail* mail = nullptr;
};

TEST_F(MailTest, TheListShowsThePlayersMailNewFirst) {
  s->dic_newsKey_status["old"] = 0;
  s->dic_newsKey_status["gone"] = -1;
  Serve(Json::array({News("A", Plain("A|a")), News("old", Plain("Old|o")), News("other", {{"group", "B2"}, {"content", {{"English", "X|x"}}}}),
                     News("B", Plain("B|b")), News("gone", Plain("G|g")), News("<b>", Plain("<b>bold</b>|x"))}));
  Build();
  // New mails come first, the last served on top, and read ones follow. The deleted mail and the
  // one for group B2 have no row.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"<b>bold</b>", "B", "A", "Old"}));
  EXPECT_FALSE(s->dic_newsKey_status.contains("other")) << "another group's mail gets no status";
  EXPECT_TRUE(mail->obj_outRedPoint->activeSelf());
}

TEST_F(MailTest, ReadingAPlainMailSendsOneStatusAtClose) {
  Serve(Json::array({News("n", Plain("T|a|b"))}));
  Build();
  mail->BtnOpenSet();
  // Opening the screen is enough to put the red point out; no mail has been read yet.
  EXPECT_FALSE(mail->obj_outRedPoint->activeSelf());
  Select(0);
  EXPECT_EQ(mail->tx_des->parsedText(), "a|b") << "split at the first bar";
  EXPECT_EQ(Titles()[0], "T");
  net->Answer("MailStatusSet", true);
  mail->BtnCloseSet();
  Frames(2);
  ASSERT_EQ(net->Of("MailStatusSet").size(), 1u);
  // Each change is sent as the news id, a bar and the new status, here 0 for read.
  EXPECT_EQ(net->Arg("MailStatusSet", 0, "rc_newsStatus"), "['n|0']");
  mail->BtnOpenSet();
  Select(0);
  mail->BtnCloseSet();
  Frames(2);
  EXPECT_EQ(net->Of("MailStatusSet").size(), 1u) << "opening it again sends nothing";
}

// A refused status is answered: it is dropped and the server's status put
// back. One without an answer is kept and sent again at the next close.
TEST_F(MailTest, ARefusedStatusIsDroppedAndAnUnansweredOneKeptForTheNextClose) {
  Serve(Json::array({News("a", Plain("A|a")), News("b", Plain("B|b"))}));
  Build();
  mail->BtnOpenSet();
  // Row 0 is b, the later of the two served. Deleting it moves a up to row 0, which is why the
  // same index is selected again below.
  Select(0);
  mail->BtnRemoveMail();  // read then deleted in one opening
  Frames(1);
  Select(0);
  net->Answer("MailStatusSet", Json{{"refused", {"a|0"}}}.dump());
  // After a refusal the player's items are read again, and this answer names no mail status. So a
  // falls back to new, while b, which was not refused, keeps its -1.
  net->Answer("GetUserItems", Json::array({Json::array(), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                           Json::object(), "0", "0"})
                                  .dump());
  mail->BtnCloseSet();
  Frames(3);
  ASSERT_EQ(net->Of("MailStatusSet").size(), 1u);
  // There is one waiting entry per mail: b was read and then deleted, and only its last status,
  // -1, is sent.
  EXPECT_EQ(net->Arg("MailStatusSet", 0, "rc_newsStatus"), "['b|-1','a|0']");
  EXPECT_TRUE(mail->dicSaveReady_newsKey_status.empty());
  EXPECT_FALSE(s->dic_newsKey_status.contains("a")) << "the server's status: none, a new mail";
  EXPECT_EQ(*s->dic_newsKey_status.Find("b"), -1);
  mail->BtnOpenSet();
  mail->BtnCloseSet();
  Frames(2);
  EXPECT_EQ(net->Of("MailStatusSet").size(), 1u) << "a refused status is not sent again";

  // No answer at all: past the resends the statuses wait for the next close.
  mail->dicSaveReady_newsKey_status["a"] = 0;
  // Twenty failures are more than the resends use up, so the rest must be cleared below before a
  // good answer can be reached.
  net->Fail("MailStatusSet", 20);
  mail->BtnOpenSet();
  mail->BtnCloseSet();
  Frames(30);
  EXPECT_FALSE(mail->b_isSaving) << "the give-up lowers the saving flag";
  EXPECT_EQ(mail->dicSaveReady_newsKey_status.size(), 1u);
  net->script["MailStatusSet"].clear();
  net->Answer("MailStatusSet", true);
  // Lets the next send start with a fresh count after the failures above.
  PlayFabManager::me->_networkReconnectCount = 0;
  mail->BtnOpenSet();
  mail->BtnCloseSet();
  Frames(2);
  EXPECT_EQ(net->Arg("MailStatusSet", net->Of("MailStatusSet").size() - 1, "rc_newsStatus"), "['a|0']");
  EXPECT_TRUE(mail->dicSaveReady_newsKey_status.empty());
}

// A mail with attachments cannot be deleted until they are taken. Taking sets its status to 0, the
// same value as reading, and the delete then sets -1.
TEST_F(MailTest, AttachmentsTakenOnceThenTheMailCanGo) {
  Serve(Json::array({News("w", {{"content", {{"Chinese", "欢迎|文字"}, {"Spanish (Mexico)", "x|y"}}}, {"get", "1=500|bad|20=50|3=1|7=9"}})}));
  Build();
  mail->BtnOpenSet();
  Select(0);
  EXPECT_EQ(mail->tx_des->parsedText(), "文字") << "no English: the first language";
  // Slots follow the position of the entry, so "20=50" stays in slot 2 behind the bad one. The
  // fourth and fifth entries have no slot.
  EXPECT_EQ(ShownSlots(), (std::vector<int>{0, 2})) << "the entry without = leaves its slot hidden";
  EXPECT_TRUE(mail->btn_take->activeSelf());
  mail->BtnRemoveMail();
  EXPECT_EQ(mail->lastPrompt, "L_youweilqdwp");
  net->Answer("MailItemTake", Json::array({{{"item", "1"}, {"count", 500}}, {{"item", "20"}, {"count", 50}}}).dump());
  mail->BtnTakeItems();
  Frames(2);
  // The pairs come from the server's answer, not from the mail's own list, which also names items
  // 3 and 7.
  EXPECT_EQ(mail->lastTaken, (std::vector<std::pair<int, int>>{{1, 500}, {20, 50}}));
  EXPECT_EQ(*s->dic_newsKey_status.Find("w"), 0);
  EXPECT_TRUE(mail->btn_isTakeOver->activeSelf());
  EXPECT_FALSE(mail->btn_take->activeSelf());
  mail->BtnRemoveMail();
  EXPECT_EQ(mail->lastPrompt, "L_zxchenggong");
  EXPECT_EQ(*s->dic_newsKey_status.Find("w"), -1);
}

// The first bar divides title from text and later bars belong to the text. Without a bar the whole
// string is the title and the text is empty. Empty content gives two empty strings, and a value
// that is not a string is turned into one, so 5 becomes "5".
TEST_F(MailTest, TheTextIsInThePlayersLanguageElseEnglishElseTheFirst) {
  const Json body = {{"content", {{"Chinese", "标题|文字"}, {"English", "Title|Text|more"}, {"Spanish (Mexico)", "Título"}}}};
  EXPECT_EQ(UI_Mail::TitleAndText(body, "Chinese"), (std::pair<std::string, std::string>{"标题", "文字"}));
  EXPECT_EQ(UI_Mail::TitleAndText(body, "Portuguese (Brazil)"), (std::pair<std::string, std::string>{"Title", "Text|more"}));
  EXPECT_EQ(UI_Mail::TitleAndText(body, "Spanish (Mexico)"), (std::pair<std::string, std::string>{"Título", ""}));
  EXPECT_EQ(UI_Mail::TitleAndText(Json{{"content", Json::object()}}, "English"), (std::pair<std::string, std::string>{}));
  EXPECT_EQ(UI_Mail::TitleAndText(Json{{"content", {{"English", 5}}}}, "English").first, "5");
}

TEST_F(MailTest, AFetchThatGaveUpIsTriedAgainAtTheNextOpening) {
  for (int i = 0; i < 4; ++i) net->script["GetTitleNews"].push_back(backend_testing::ScriptedTransport::Lost());
  Build();
  Frames(5);
  EXPECT_EQ(net->apiSent.size(), 4u) << "the first try and three retries";
  // With the flag lowered, the next opening is free to fetch again.
  EXPECT_FALSE(mail->b_isSaving);
  Serve(Json::array({News("n", Plain("T|t"))}));
  mail->BtnOpenSet();
  Frames(3);
  EXPECT_EQ(net->apiSent.size(), 5u);
  // The opening above started the fetch; by this second one the list is filled and the screen is
  // open.
  mail->BtnOpenSet();
  EXPECT_TRUE(mail->iAmOpen);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"T"}));
}

}  // namespace
