/*
 * Declares two separate contracts under one template name: typed arguments give a face over key
 * and value vectors, while the default arguments select the void specialization, whose items
 * travel boxed. Neither derives from the other.
 */
#pragma once
#include <memory>
#include <vector>

#include "toolkit/collections/Boxed.h"
#include "toolkit/collections/IList.h"

namespace TavuEngine::Collections::Generic {

// The typed dictionary face; ISerializableDictionary<> is the untyped one.
template <class TKey = void, class TValue = void>
class ISerializableDictionary {
 public:
  virtual ~ISerializableDictionary() = default;
  // Hands out a mutable reference, so a caller can change keys without going through Item(); a key
  // belongs to the value at the same position in Values().
  virtual std::vector<TKey>& Keys() = 0;
  virtual std::vector<TValue>& Values() = 0;
  virtual TValue Item(const TKey& key) const = 0;
  virtual void Item(const TKey& key, TValue value) = 0;
};

// Keys and values are boxed; each is converted before any list is touched.
template <>
class ISerializableDictionary<void, void> {
 public:
  virtual ~ISerializableDictionary() = default;
  virtual int Count() const = 0;
  // Ownership is shared: DictionaryUntypedFace returns a live view that stays usable after the
  // face itself is gone.
  virtual std::shared_ptr<IList> Keys() const = 0;
  virtual std::shared_ptr<IList> Values() const = 0;
  virtual Boxed Item(const Boxed& key) const = 0;
  virtual void Item(const Boxed& key, const Boxed& value) = 0;
  virtual bool ContainsKey(const Boxed& key) const = 0;
  virtual bool ContainsValue(const Boxed& value) const = 0;
  virtual void Add(const Boxed& key, const Boxed& value) = 0;
  virtual bool Remove(const Boxed& key) = 0;
  virtual void Clear() = 0;
  virtual std::unique_ptr<Collections::IEnumerator> GetEnumerator() const = 0;
};

}  // namespace TavuEngine::Collections::Generic
