#pragma once
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "toolkit/collections/Boxed.h"

namespace TavuEngine::Collections {

// The untyped enumerator: values come out boxed.
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual Boxed Current() const = 0;
  virtual void Reset() = 0;
};

}  // namespace TavuEngine::Collections

namespace TavuEngine::Collections::Generic {

// The typed enumerator of the collections.
template <class T>
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual T Current() const = 0;
  virtual void Reset() = 0;
  virtual void Dispose() = 0;
};

// Walks a typed enumerator as an untyped one.
template <class E>
class BoxingEnumerator final : public Collections::IEnumerator {
 public:
  explicit BoxingEnumerator(E inner) : inner_(std::move(inner)) {}
  bool MoveNext() override { return inner_.MoveNext(); }
  Boxed Current() const override { return Boxed::Of(inner_.Current()); }
  void Reset() override { inner_.Reset(); }

 private:
  E inner_;
};

template <class E>
std::unique_ptr<Collections::IEnumerator> MakeBoxingEnumerator(E inner) {
  return std::make_unique<BoxingEnumerator<E>>(std::move(inner));
}

// Lets a range-for walk a collection through its own enumerator, so the
// enumerator's rules (changes during a walk) hold there too.
template <class E>
class EnumeratorIterator {
 public:
  using value_type = std::remove_cvref_t<decltype(std::declval<const E&>().Current())>;
  using difference_type = std::ptrdiff_t;

  EnumeratorIterator() = default;
  explicit EnumeratorIterator(E e) : e_(std::move(e)) { advance(); }

  value_type operator*() const { return e_->Current(); }
  EnumeratorIterator& operator++() {
    advance();
    return *this;
  }
  void operator++(int) { advance(); }
  bool operator==(const EnumeratorIterator& o) const { return !e_ && !o.e_; }

 private:
  void advance() {
    if (!e_->MoveNext()) e_.reset();
  }
  std::optional<E> e_;
};

}  // namespace TavuEngine::Collections::Generic
