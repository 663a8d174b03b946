// Conversions shared by the modules.
#include <pybind11/pybind11.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kit/kit.hpp"

namespace kit {
namespace {

// Converts between C++ values and the text or bytes forms used with Python. Number layout and
// base64 are worked out here, while dates and gzip are handed to Python's own modules, whose
// exceptions pass through to the caller. Binary input comes as a string_view with its length, so
// zero bytes are kept.
const ModuleName kDateType("datetime", "date"), kDatetimeType("datetime", "datetime");
const ModuleName kGzipCompress("gzip", "compress"), kGzipDecompress("gzip", "decompress");

}  // namespace

py::dict dict(std::initializer_list<std::pair<const char*, py::object>> items) {
  py::dict out;
  // When a key occurs twice, the later item wins.
  for (const auto& [key, value] : items) out[key] = value;
  return out;
}

// Works on the decimal digits and the exponent separately. For 1234.5 the scientific text is
// "1.2345e+03", so the digits are "12345", the exponent is 3 and `point` is 4, which gives
// "1234.5".
std::string number_text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Shortest round-trip digits in scientific form, "d.ddde±XX", then laid out
  // as Python's repr does: positional when -4 < exponent + 1 <= 16.
  std::array<char, 64> buffer{};
  // The longest shortest-form double takes 24 characters, so the buffer cannot run out and the
  // error is ignored. to_chars writes no terminating zero; `end` marks where the text stops.
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific);
  (void)error;
  std::string scientific(buffer.data(), end);
  std::string sign;
  if (scientific[0] == '-') {
    sign = "-";
    scientific.erase(0, 1);
  }
  std::size_t e = scientific.find('e');
  int exponent = std::atoi(scientific.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  int point = exponent + 1;  // digits[0:point] stand before the decimal point
  std::string out;
  // The limits, by example: 0.0001 has `point` -3 and becomes "0." plus "000" plus "1", while
  // 0.00001 has -4 and becomes "1e-05". At the other end 1e15 has 16 and is written out in full,
  // and 1e16 has 17 and becomes "1e+16".
  if (point > -4 && point <= 16) {
    if (point <= 0) {
      out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
      // For 1500.0 the digits are "15" and `point` is 4, so two zeros are filled in: "1500.0".
      // Zero has the digit "0" and `point` 1, giving "0.0".
      out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0') + ".0";
    } else {
      out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
    }
  } else {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::string power = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, as in "1.5e-07".
    if (power.size() < 2) power = "0" + power;
    out += (exponent < 0 ? "e-" : "e+") + power;
  }
  return sign + out;
}

std::string iso_text(py::handle date_or_time) { return py::str(date_or_time.attr("isoformat")()); }

py::object date_from_iso(std::string_view text) {
  // The size is passed because a string_view need not end in a zero byte.
  return kDateType.get().attr("fromisoformat")(py::str(text.data(), text.size()));
}

py::object datetime_from_iso(std::string_view text) {
  return kDatetimeType.get().attr("fromisoformat")(py::str(text.data(), text.size()));
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string b64encode(std::string_view data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as `i + 2 < size` because `size - 2` would wrap around for input shorter than two
  // bytes.
  for (; i + 2 < data.size(); i += 3) {
    // Without the casts to unsigned char, a byte above 127 could be sign-extended and spill into
    // its neighbours' bits.
    unsigned n = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                 static_cast<unsigned char>(data[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  std::size_t rest = data.size() - i;
  if (rest) {
    // One or two bytes are left, placed at the top of the 24 bits as in a full group. The single
    // byte "M" (77) gives the sextets 19 and 16, so "TQ==".
    unsigned n = static_cast<unsigned char>(data[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(data[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string b64decode(std::string_view text) {
  if (text.size() % 4 != 0) throw py::value_error("Incorrect base64 padding");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int padding = 0;
    unsigned n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int value;
      // Padding counts only in the last two places of the last group. Once one `=` was seen, any
      // other character is refused, so "TQ=A" fails. The zero keeps the shifts aligned: "TQ=="
      // ends with two pads, and only the top byte, "M", is written.
      if (c == '=' && last && j >= 2) {
        ++padding;
        value = 0;
      } else {
        value = padding ? -1 : sextet(c);
      }
      if (value < 0) throw py::value_error("Invalid base64 data");
      n = (n << 6) | static_cast<unsigned>(value);
    }
    out += static_cast<char>((n >> 16) & 255);
    if (padding < 2) out += static_cast<char>((n >> 8) & 255);
    if (padding < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

py::bytes gzip_compress(std::string_view data) {
  // A fixed `mtime` keeps the current time out of the gzip header, so equal input does not give
  // different bytes from one moment to the next.
  return kGzipCompress.get()(py::bytes(data.data(), data.size()), py::arg("mtime") = 0);
}

py::bytes gzip_decompress(std::string_view data) {
  return kGzipDecompress.get()(py::bytes(data.data(), data.size()));
}

// The view borrows the buffer of the bytes object, which must outlive it. An object that is not
// bytes raises TypeError.
std::string_view bytes_view(py::handle bytes) {
  char* buffer = nullptr;
  Py_ssize_t size = 0;
  if (PyBytes_AsStringAndSize(bytes.ptr(), &buffer, &size) != 0) throw py::error_already_set();
  return {buffer, static_cast<std::size_t>(size)};
}

}  // namespace kit
