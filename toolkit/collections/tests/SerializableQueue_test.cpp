/*
 * Checks the queue's order, its behaviour when empty, and its list face. Enqueue adds at the end
 * and Dequeue takes from position 0, so walking and copying give the order in which elements will
 * leave.
 */
#include <vector>

#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

std::vector<NullableText> Walk(const StringQueue& q) {
  std::vector<NullableText> out;
  for (const NullableText& t : q) out.push_back(t);
  return out;
}

TEST_F(CollectionsTest, QueueIsFirstInFirstOut) {
  StringQueue q;
  for (const char* s : {"a", "b", "c"}) q.Enqueue(std::string(s));
  EXPECT_EQ(Walk(q), (std::vector<NullableText>{"a", "b", "c"}));
  std::vector<NullableText> cells(3);
  q.AsList().CopyTo(&cells, 0);
  EXPECT_EQ(cells, (std::vector<NullableText>{"a", "b", "c"}));
  EXPECT_EQ(q.Peek(), "a");
  EXPECT_EQ(q.Peek(), "a");
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(q.Dequeue(), "a");
  EXPECT_EQ(q.Dequeue(), "b");
  EXPECT_EQ(q.Dequeue(), "c");
  EXPECT_THROW(q.Dequeue(), engine::InvalidOperationException);
  EXPECT_THROW(q.Peek(), engine::InvalidOperationException);
  // Null is an ordinary element, which is why an empty queue throws instead of returning null.
  q.Enqueue(std::nullopt);
  EXPECT_EQ(q.Dequeue(), std::nullopt);
}

TEST_F(CollectionsTest, QueueConstructionAndListContract) {
  using Queue = Generic::SerializableQueue<std::int32_t>;
  // A number reserves room and adds no elements, so Dequeue still fails.
  Queue reserved(10);
  EXPECT_EQ(reserved.Count(), 0);
  EXPECT_THROW(reserved.Dequeue(), engine::InvalidOperationException);
  EXPECT_THROW(Queue(-1), engine::ArgumentOutOfRangeException);

  Queue q(std::vector<std::int32_t>{1, 2, 3});
  EXPECT_EQ(q.Peek(), 1);
  q.AsList().Add(4);        // the same as Enqueue
  q.AsList().Insert(0, 0);  // at the front
  // The queue is 0, 1, 2, 3, 4 after the two calls above, which puts 4 at position 4.
  EXPECT_EQ(q.AsList().IndexOf(4), 4);
  EXPECT_EQ(q.Dequeue(), 0);
  q.Clear();
  EXPECT_THROW(q.Dequeue(), engine::InvalidOperationException);

  q.Enqueue(5);
  auto e = q.GetEnumerator();
  q.Enqueue(6);
  EXPECT_THROW(e.MoveNext(), engine::InvalidOperationException);
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
