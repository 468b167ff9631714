#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "toolkit/collections/ElementKinds.h"
#include "toolkit/collections/Enumerators.h"
#include "toolkit/collections/IList.h"
#include "toolkit/collections/ISerializableDictionary.h"

namespace TavuEngine::Collections {
struct StoredForm;
}

namespace TavuEngine::Collections::Generic {

template <class TKey, class TValue>
class DictionaryListFace;
template <class TKey, class TValue>
class DictionaryUntypedFace;

// A key/value table kept as two parallel lists, the only thing that is stored.
// Keyed operations scan the keys from position 0; the first equal key wins.
// Before every store and after every restore the value list is made exactly as
// long as the key list.
template <class TKey, class TValue>
class SerializableDictionary : public ISerializableDictionary<TKey, TValue> {
 protected:
  // The whole stored state.
  struct Lists {
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
  };

 public:
  using KeyValuePair = std::pair<TKey, TValue>;
  using key_type = TKey;
  using mapped_type = TValue;
  static constexpr const char* kSameKeyExistMessage = "An element with the same key already exists in the dictionary.";

  // Walks the live lists by position; it shares ownership of them, so it never
  // dangles, and it sees every change made during a walk.
  class Enumerator final : public IEnumerator<KeyValuePair> {
   public:
    bool MoveNext() override {
      const Lists& lists = source();
      if (_index >= static_cast<int>(lists._keys.size()) - 1) return false;
      ++_index;
      return true;
    }
    KeyValuePair Current() const override {
      const Lists& lists = source();
      const TKey& key = lists._keys[detail::CheckedPosition(_index, lists._keys.size())];
      return {key, lists._values[detail::CheckedPosition(_index, lists._values.size())]};
    }
    void Reset() override { _index = -1; }
    void Dispose() override {
      if (_disposed) return;
      _dictionarySource.reset();
      _disposed = true;
    }

   private:
    friend class SerializableDictionary;
    explicit Enumerator(std::shared_ptr<Lists> lists)
        : _dictionarySource(std::move(lists)) {}
    const Lists& source() const {
      if (!_dictionarySource) throw engine::NullReferenceException();
      return *_dictionarySource;
    }
    std::shared_ptr<Lists> _dictionarySource;
    int _index = -1;
    bool _disposed = false;
  };

  SerializableDictionary() : lists_(std::make_shared<Lists>()) {}
  explicit SerializableDictionary(int capacity) : SerializableDictionary() {
    if (capacity < 0) throw engine::ArgumentOutOfRangeException("capacity");
    lists_->_keys.reserve(static_cast<std::size_t>(capacity));
    lists_->_values.reserve(static_cast<std::size_t>(capacity));
  }
  // Copies any dictionary in its own enumeration order; keys are not checked.
  template <class Map>
    requires(!std::is_base_of_v<SerializableDictionary, Map>) && requires(const Map& m) {
      m.begin()->first;
      m.begin()->second;
    }
  explicit SerializableDictionary(const Map& source) : SerializableDictionary() {
    for (const auto& pair : source) {
      lists_->_keys.push_back(pair.first);
      lists_->_values.push_back(pair.second);
    }
  }
  SerializableDictionary(const SerializableDictionary& o) : lists_(std::make_shared<Lists>(*o.lists_)) {}
  SerializableDictionary& operator=(const SerializableDictionary& o) {
    if (this != &o) *lists_ = *o.lists_;
    return *this;
  }
  ~SerializableDictionary() override = default;

  int Count() const { return static_cast<int>(lists_->_keys.size()); }

  // The live lists, not copies: edits through them change the dictionary.
  std::vector<TKey>& Keys() override { return lists_->_keys; }
  std::vector<TValue>& Values() override { return lists_->_values; }
  const std::vector<TKey>& Keys() const { return lists_->_keys; }
  const std::vector<TValue>& Values() const { return lists_->_values; }

  // A read never inserts: an absent key raises the key-not-found error.
  TValue Item(const TKey& key) const override {
    if (!ContainsKey(key)) throw engine::KeyNotFoundException();
    return valueAt(static_cast<std::size_t>(find(key)));
  }
  void Item(const TKey& key, TValue value) override {
    if (ContainsKey(key)) {
      const std::size_t i = static_cast<std::size_t>(find(key));
      lists_->_values[detail::CheckedPosition(static_cast<int>(i), lists_->_values.size())] = std::move(value);
    } else {
      Add(key, std::move(value));
    }
  }

  bool ContainsKey(const TKey& key) const { return find(key) >= 0; }
  bool ContainsValue(const TValue& value) const { return detail::FirstIndexOf(lists_->_values, value) >= 0; }

  bool TryGetValue(const TKey& key, TValue& value) const {
    const int i = find(key);
    if (i < 0) {
      value = KindDefault<TValue>();
      return false;
    }
    value = valueAt(static_cast<std::size_t>(i));
    return true;
  }

  void Add(const KeyValuePair& item) { Add(item.first, item.second); }
  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) throw engine::ArgumentException(kSameKeyExistMessage);
    lists_->_keys.push_back(key);
    lists_->_values.push_back(std::move(value));
  }

  // Removes the pair under the item's key, whatever value is stored there.
  bool Remove(const KeyValuePair& item) { return Remove(item.first); }
  bool Remove(const TKey& key) {
    const int i = find(key);
    if (i < 0) return false;
    removeAt(i);
    return true;
  }

  // Renames the first position of oldKey; newKey is not checked against the others.
  bool ChangeKey(const TKey& oldKey, const TKey& newKey) {
    const int i = find(oldKey);
    if (i < 0) return false;
    lists_->_keys[static_cast<std::size_t>(i)] = newKey;
    return true;
  }

  void Clear() {
    lists_->_keys.clear();
    lists_->_values.clear();
  }

  Enumerator GetEnumerator() const { return Enumerator(lists_); }
  EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
  EnumeratorIterator<Enumerator> end() const { return {}; }

  // The untyped faces; each shares this dictionary's lists.
  DictionaryListFace<TKey, TValue> AsList() const;
  DictionaryUntypedFace<TKey, TValue> Untyped() const;

  // The engine's callbacks around storing and restoring.
  void OnBeforeSerialize() { RemoveDiscrepancyBetweenKeyAndValue(); }
  void OnAfterDeserialize() { RemoveDiscrepancyBetweenKeyAndValue(); }

 private:
  friend class DictionaryListFace<TKey, TValue>;
  friend class DictionaryUntypedFace<TKey, TValue>;
  friend struct TavuEngine::Collections::StoredForm;

  // A handle on the lists of another dictionary (for the untyped faces).
  struct ShareTag {};
  SerializableDictionary(std::shared_ptr<Lists> lists, ShareTag) : lists_(std::move(lists)) {}

  int find(const TKey& key) const { return detail::FirstIndexOf(lists_->_keys, key); }

  const TValue& valueAt(std::size_t i) const {
    return lists_->_values[detail::CheckedPosition(static_cast<int>(i), lists_->_values.size())];
  }

  // Both positions are checked first, so a shorter value list leaves both lists as they were.
  void removeAt(int i) {
    const std::size_t k = detail::CheckedPosition(i, lists_->_keys.size());
    const std::size_t v = detail::CheckedPosition(i, lists_->_values.size());
    lists_->_keys.erase(lists_->_keys.begin() + static_cast<std::ptrdiff_t>(k));
    lists_->_values.erase(lists_->_values.begin() + static_cast<std::ptrdiff_t>(v));
  }

  void RemoveDiscrepancyBetweenKeyAndValue() {
    const std::size_t k = lists_->_keys.size();
    const std::size_t v = lists_->_values.size();
    if (v < k)
      lists_->_values.resize(k, KindDefault<TValue>());
    else if (v > k)
      lists_->_values.resize(k);
  }

  std::shared_ptr<Lists> lists_;
};

}  // namespace TavuEngine::Collections::Generic

template <class K, class V>
struct TavuEngine::TypeNames<TavuEngine::Collections::Generic::SerializableDictionary<K, V>> {
  static std::string Name() { return "SerializableDictionary`2"; }
  static std::string FullName() {
    return "TavuEngine.Collections.Generic.SerializableDictionary`2[" + typeOf<K>().FullName + "," +
           typeOf<V>().FullName + "]";
  }
};

#include "toolkit/collections/DictionaryFaces.h"
