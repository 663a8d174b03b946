// Exact arithmetic on layout numbers: doubles where Python's result is the
// same, Python's number protocol elsewhere.
#include "hadrel/geo/numbers.hpp"

#include <cmath>

namespace hadrel::geo {
namespace {

// Takes each operation on one of two paths. When both operands are exact, an operator works on
// their doubles and wraps the answer with Number::held, which creates no Python object. Otherwise
// it passes both operands' Python objects to the interpreter and reads the answer back through
// Number::of, so a later step can return to doubles if the result allows it. Number::object joins
// the two paths by building the Python value of a held result only when something asks for it.
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2**53

bool exact_integer(double value) { return std::fabs(value) <= kExactIntegerLimit; }

// An int result of C++ arithmetic is exact only below 2**53: above it the
// double may have been rounded.
bool exact_result(double value, bool integral) { return !integral || std::fabs(value) < kExactIntegerLimit; }

bool compare(const Number& a, int op, const Number& b) {
  return kit::truthy(kit::steal(PyObject_RichCompare(a.object().ptr(), b.object().ptr(), op)));
}

}  // namespace

Number Number::of(py::handle value) {
  Number number;
  number.object_ = py::reinterpret_borrow<py::object>(value);
  PyObject* raw = value.ptr();
  // The exact type checks leave out subclasses, so a bool, which is a subclass of int, matches
  // neither branch. It stays inexact and is computed through object_.
  if (PyFloat_CheckExact(raw)) {
    number.value_ = PyFloat_AS_DOUBLE(raw);
    number.exact_ = true;
  } else if (PyLong_CheckExact(raw)) {
    int overflow = 0;
    long long integer = PyLong_AsLongLongAndOverflow(raw, &overflow);
    // -1 is both a valid integer and the error marker, so the pending exception decides. An int
    // too large for long long also gives -1, but it sets overflow and no exception.
    if (integer == -1 && PyErr_Occurred()) throw py::error_already_set();
    number.value_ = static_cast<double>(integer);
    number.exact_ = overflow == 0 && exact_integer(number.value_);
    number.integral_ = true;
  }
  return number;
}

Number Number::held(double value, bool integral) {
  Number number;
  number.value_ = value;
  number.integral_ = integral;
  number.exact_ = true;
  return number;
}

py::object Number::object() const {
  if (!object_) {
    // The integral flag keeps the Python type: a held 5 from 2 + 3 becomes the int 5, while 2 +
    // 3.0 becomes 5.0. The new object is stored, so later calls return the same one.
    if (integral_) object_ = kit::steal(PyLong_FromDouble(value_));
    else object_ = py::float_(value_);
  }
  return object_;
}

Number operator+(const Number& a, const Number& b) {
  if (a.exact_ && b.exact_) {
    double sum = a.value_ + b.value_;
    bool integral = a.integral_ && b.integral_;
    // A sum of ints that reaches 2**53 is not kept. Python adds the original operands again
    // instead of starting from a double that may be rounded.
    if (exact_result(sum, integral)) return Number::held(sum, integral);
  }
  return Number::of(kit::steal(PyNumber_Add(a.object().ptr(), b.object().ptr())));
}

Number operator-(const Number& a, const Number& b) {
  if (a.exact_ && b.exact_) {
    double difference = a.value_ - b.value_;
    bool integral = a.integral_ && b.integral_;
    if (exact_result(difference, integral)) return Number::held(difference, integral);
  }
  return Number::of(kit::steal(PyNumber_Subtract(a.object().ptr(), b.object().ptr())));
}

Number operator*(const Number& a, const Number& b) {
  if (a.exact_ && b.exact_) {
    double product = a.value_ * b.value_;
    bool integral = a.integral_ && b.integral_;
    if (exact_result(product, integral)) return Number::held(product, integral);
  }
  return Number::of(kit::steal(PyNumber_Multiply(a.object().ptr(), b.object().ptr())));
}

// The result is never marked integral, because true division of two ints gives a float: 6 / 3 is
// held as 2.0.
Number operator/(const Number& a, const Number& b) {
  // Division by zero raises Python's own error, worded for the operand types.
  if (a.exact_ && b.exact_ && b.value_ != 0) return Number::held(a.value_ / b.value_, false);
  return Number::of(kit::steal(PyNumber_TrueDivide(a.object().ptr(), b.object().ptr())));
}

Number abs(const Number& a) {
  // Only the sign can change, so there is no new rounding to check for and the int or float kind
  // carries over.
  if (a.exact_) return Number::held(std::fabs(a.value_), a.integral_);
  return Number::of(kit::steal(PyNumber_Absolute(a.object().ptr())));
}

bool operator<(const Number& a, const Number& b) {
  if (a.exact_ && b.exact_) return a.value_ < b.value_;
  return compare(a, Py_LT, b);
}

bool operator>(const Number& a, const Number& b) {
  if (a.exact_ && b.exact_) return a.value_ > b.value_;
  return compare(a, Py_GT, b);
}

bool operator>=(const Number& a, const Number& b) {
  if (a.exact_ && b.exact_) return a.value_ >= b.value_;
  return compare(a, Py_GE, b);
}

bool is_close(double a, double b, double rel, double abs) {
  if (a == b) return true;
  // Equal infinities have already returned true. Without this test an infinite difference would
  // pass against an infinite relative tolerance, making 1 and infinity close.
  if (std::isinf(a) || std::isinf(b)) return false;
  double difference = std::fabs(b - a);
  // The larger operand decides the relative test: for 100 and 100.5 with rel 0.005 the difference
  // 0.5 is within 0.5025. A NaN makes each comparison false, so it is close to nothing.
  return difference <= std::fabs(rel * b) || difference <= std::fabs(rel * a) || difference <= abs;
}

}  // namespace hadrel::geo
