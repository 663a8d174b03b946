// Numbers of a soil layout (levels, thicknesses, property values) computed in
// C++ with exactly the results Python would give.
//
// A plain float, or a plain int within +-2**53, is held as a double, and
// arithmetic on two such numbers runs in C++: IEEE arithmetic on doubles is
// Python's float arithmetic, and every such int converts exactly. An int
// result is kept only while it stays exact. Anything else (a big int, a bool,
// a numpy scalar, an object of the app's own) computes through Python's
// number protocol, so it keeps its own type and errors.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::geo {

class Number {
 public:
  Number() = default;
  static Number of(py::handle value);

  // The Python object: the one read, or a new float or int for a result.
  py::object object() const;
  bool exact() const { return exact_; }
  double value() const { return value_; }

  friend Number operator+(const Number& a, const Number& b);
  friend Number operator-(const Number& a, const Number& b);
  friend Number operator*(const Number& a, const Number& b);
  friend Number operator/(const Number& a, const Number& b);  // true division
  friend Number abs(const Number& a);
  friend bool operator<(const Number& a, const Number& b);
  friend bool operator>(const Number& a, const Number& b);
  friend bool operator>=(const Number& a, const Number& b);

 private:
  static Number held(double value, bool integral);

  mutable py::object object_;  // null for a result not yet asked for as an object
  double value_ = 0;
  bool exact_ = false;
  bool integral_ = false;
};

// a and b are close as math.isclose(a, b, rel_tol=rel, abs_tol=abs) tells.
bool is_close(double a, double b, double rel, double abs);

}  // namespace hadrel::geo
