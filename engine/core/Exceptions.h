/*
 * Gives each error kind its own type over a standard exception, so a handler can catch it by that
 * type, by its standard base or as std::exception. None adds data: the constructor hands a message
 * to the base, and what() returns it. Kinds with a default message can be thrown without
 * arguments.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Error kinds the game's code raises and catches by kind.
struct NullReferenceException : std::runtime_error {
  explicit NullReferenceException(const std::string& what = "Object reference not set to an instance of an object")
      : std::runtime_error(what) {}
};
struct IndexOutOfRangeException : std::out_of_range {
  explicit IndexOutOfRangeException(const std::string& what = "Index was outside the bounds of the array.")
      : std::out_of_range(what) {}
};
struct ArgumentException : std::invalid_argument {
  explicit ArgumentException(const std::string& what) : std::invalid_argument(what) {}
};
// Not derived from ArgumentException: a handler for that type lets this one pass, while one for
// std::out_of_range takes it.
struct ArgumentOutOfRangeException : std::out_of_range {
  explicit ArgumentOutOfRangeException(const std::string& what) : std::out_of_range(what) {}
};
struct KeyNotFoundException : std::out_of_range {
  explicit KeyNotFoundException(const std::string& what = "The given key was not present in the dictionary.")
      : std::out_of_range(what) {}
};
struct InvalidOperationException : std::logic_error {
  explicit InvalidOperationException(const std::string& what) : std::logic_error(what) {}
};
struct FormatException : std::invalid_argument {
  explicit FormatException(const std::string& what) : std::invalid_argument(what) {}
};

// Error kinds of the toolkit's parser, cryptographer, utilities and collections.
struct OverflowException : std::overflow_error {
  explicit OverflowException(const std::string& what = "Arithmetic operation resulted in an overflow.")
      : std::overflow_error(what) {}
};
// Takes the parameter's name, not a message: "key" gives "Value cannot be null. (Parameter
// 'key')". Handlers for ArgumentException catch it too, so a handler for this type must stand
// before theirs.
struct ArgumentNullException : ArgumentException {
  explicit ArgumentNullException(const std::string& paramName)
      : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')") {}
};
struct CryptographicException : std::runtime_error {
  explicit CryptographicException(const std::string& what) : std::runtime_error(what) {}
};
struct InvalidCastException : std::runtime_error {
  explicit InvalidCastException(const std::string& what = "Specified cast is not valid.") : std::runtime_error(what) {}
};
struct NotImplementedException : std::logic_error {
  explicit NotImplementedException(const std::string& what = "The method or operation is not implemented.")
      : std::logic_error(what) {}
};

}  // namespace engine
