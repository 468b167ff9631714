#pragma once
// Included at the end of SerializableDictionary.h.
#include <memory>
#include <utility>
#include <vector>

namespace TavuEngine::Collections::Generic {

// The dictionary as an untyped list of its pairs by position. It works on the
// two lists directly, without duplicate-key checks. An item is converted to a
// pair of the dictionary's own types before any list is touched, and an
// operation on both lists checks both positions before it changes either.
template <class TKey, class TValue>
class DictionaryListFace final : public IList {
 public:
  using KeyValuePair = std::pair<TKey, TValue>;
  using Dictionary = SerializableDictionary<TKey, TValue>;

  DictionaryListFace(const DictionaryListFace& o) : DictionaryListFace(o.dictionary_.lists_) {}

  int Count() const override { return static_cast<int>(keys().size()); }
  // Pairs are gathered first, so a short value list fails before the array is touched.
  void CopyTo(UntypedArray* array, int index) const override {
    std::vector<KeyValuePair> pairs;
    for (std::size_t i = 0; i < keys().size(); ++i) pairs.push_back(pairAt(static_cast<int>(i)));
    detail::CopyBoxed(pairs, array, index);
  }
  const void* SyncRoot() const override { return &keys(); }
  std::unique_ptr<Collections::IEnumerator> GetEnumerator() const override {
    return MakeBoxingEnumerator(dictionary_.GetEnumerator());
  }

  Boxed Item(int index) const override { return Boxed::Of(pairAt(index)); }
  void Item(int index, const Boxed& item) override {
    KeyValuePair pair = item.As<KeyValuePair>();
    const std::size_t k = detail::CheckedPosition(index, keys().size());
    const std::size_t v = detail::CheckedPosition(index, values().size());
    keys()[k] = std::move(pair.first);
    values()[v] = std::move(pair.second);
  }
  int Add(const Boxed& item) override {
    KeyValuePair pair = item.As<KeyValuePair>();
    keys().push_back(std::move(pair.first));
    values().push_back(std::move(pair.second));
    return static_cast<int>(values().size()) - 1;
  }
  // The key and the value are each looked for on their own, not as one entry.
  bool Contains(const Boxed& item) const override {
    KeyValuePair pair = item.As<KeyValuePair>();
    return dictionary_.ContainsKey(pair.first) && dictionary_.ContainsValue(pair.second);
  }
  void Clear() override { dictionary_.Clear(); }
  int IndexOf(const Boxed& item) const override { return dictionary_.find(item.As<KeyValuePair>().first); }
  void Insert(int index, const Boxed& item) override {
    KeyValuePair pair = item.As<KeyValuePair>();
    const std::size_t k = detail::CheckedInsertPosition(index, keys().size());
    const std::size_t v = detail::CheckedInsertPosition(index, values().size());
    keys().insert(keys().begin() + static_cast<std::ptrdiff_t>(k), std::move(pair.first));
    values().insert(values().begin() + static_cast<std::ptrdiff_t>(v), std::move(pair.second));
  }
  // Removes the entry only when the key's stored value equals the pair's value.
  void Remove(const Boxed& item) override {
    KeyValuePair pair = item.As<KeyValuePair>();
    const int i = dictionary_.find(pair.first);
    if (i < 0) return;
    if (KindEqual(dictionary_.valueAt(static_cast<std::size_t>(i)), pair.second)) dictionary_.removeAt(i);
  }
  void RemoveAt(int index) override { dictionary_.removeAt(index); }

 private:
  friend Dictionary;
  explicit DictionaryListFace(std::shared_ptr<typename Dictionary::Lists> lists)
      : dictionary_(std::move(lists), typename Dictionary::ShareTag{}) {}

  std::vector<TKey>& keys() const { return dictionary_.lists_->_keys; }
  std::vector<TValue>& values() const { return dictionary_.lists_->_values; }
  KeyValuePair pairAt(int index) const {
    const TKey& key = keys()[detail::CheckedPosition(index, keys().size())];
    return {key, values()[detail::CheckedPosition(index, values().size())]};
  }

  mutable Dictionary dictionary_;  // shares the lists, never copies them
};

// The untyped dictionary face: converts key, then value, and calls the typed members.
template <class TKey, class TValue>
class DictionaryUntypedFace final : public ISerializableDictionary<> {
 public:
  using Dictionary = SerializableDictionary<TKey, TValue>;

  DictionaryUntypedFace(const DictionaryUntypedFace& o) : DictionaryUntypedFace(o.dictionary_.lists_) {}

  int Count() const override { return dictionary_.Count(); }
  std::shared_ptr<IList> Keys() const override {
    return std::make_shared<VectorListView<TKey>>(
        std::shared_ptr<std::vector<TKey>>(dictionary_.lists_, &dictionary_.lists_->_keys));
  }
  std::shared_ptr<IList> Values() const override {
    return std::make_shared<VectorListView<TValue>>(
        std::shared_ptr<std::vector<TValue>>(dictionary_.lists_, &dictionary_.lists_->_values));
  }
  Boxed Item(const Boxed& key) const override { return Boxed::Of(dictionary_.Item(key.As<TKey>())); }
  void Item(const Boxed& key, const Boxed& value) override {
    TKey k = key.As<TKey>();
    dictionary_.Item(k, value.As<TValue>());
  }
  bool ContainsKey(const Boxed& key) const override { return dictionary_.ContainsKey(key.As<TKey>()); }
  bool ContainsValue(const Boxed& value) const override { return dictionary_.ContainsValue(value.As<TValue>()); }
  void Add(const Boxed& key, const Boxed& value) override {
    TKey k = key.As<TKey>();
    dictionary_.Add(k, value.As<TValue>());
  }
  bool Remove(const Boxed& key) override { return dictionary_.Remove(key.As<TKey>()); }
  void Clear() override { dictionary_.Clear(); }
  std::unique_ptr<Collections::IEnumerator> GetEnumerator() const override {
    return MakeBoxingEnumerator(dictionary_.GetEnumerator());
  }

 private:
  friend Dictionary;
  explicit DictionaryUntypedFace(std::shared_ptr<typename Dictionary::Lists> lists)
      : dictionary_(std::move(lists), typename Dictionary::ShareTag{}) {}

  mutable Dictionary dictionary_;  // shares the lists, never copies them
};

template <class TKey, class TValue>
DictionaryListFace<TKey, TValue> SerializableDictionary<TKey, TValue>::AsList() const {
  return DictionaryListFace<TKey, TValue>(lists_);
}

template <class TKey, class TValue>
DictionaryUntypedFace<TKey, TValue> SerializableDictionary<TKey, TValue>::Untyped() const {
  return DictionaryUntypedFace<TKey, TValue>(lists_);
}

}  // namespace TavuEngine::Collections::Generic
