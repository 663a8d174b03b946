// What the SDK checks of a request before the HTTP client sees it, and what
// it keeps of a signed link out of the client's errors and log records.
#include "kit/kit.hpp"

namespace kit {
namespace {

constexpr const char* kTokenDoesNotFit =
    "The token holds characters that an HTTP header cannot carry (a line break or another control "
    "character, or one beyond Latin-1); no request was sent";

const ModuleName kRequestException("requests", "RequestException"),
    kInvalidHeader("requests.exceptions", "InvalidHeader");
const ModuleName kRootLogger("logging", "root"), kLoggerType("logging", "Logger");
const ModuleName kQuote("urllib.parse", "quote"), kSplitUrl("urllib.parse", "urlsplit");

// Header values travel as Latin-1 octets and end at a line break: tab, space,
// the visible characters and U+0080..U+00FF are all a value can hold, and the
// HTTP client refuses a value that starts with a blank.
bool fits_http_header(py::handle value) {
  if (!PyUnicode_Check(value.ptr())) return true;
  const Py_ssize_t length = PyUnicode_GET_LENGTH(value.ptr());
  const int kind = PyUnicode_KIND(value.ptr());
  const void* data = PyUnicode_DATA(value.ptr());
  for (Py_ssize_t i = 0; i < length; ++i) {
    const Py_UCS4 c = PyUnicode_READ(kind, data, i);
    const bool blank = c == ' ' || c == '\t';
    if ((blank && i == 0) || (c < 0x20 && c != '\t') || c == 0x7f || c > 0xff) return false;
  }
  return true;
}

// Kept in the interpreter, for every install of the package in the process
// alike: the count of signed-link requests that a thread is sending in the
// thread's state dictionary, the one log filter in the interpreter's. The
// filter that the first install put on the client's loggers so hides the
// signed links of any install.
constexpr const char* kSignedRequestsKey = "hadrel.signed_link_requests";
constexpr const char* kLogFilterKey = "hadrel.signed_link_log_filter";

// A dictionary of the interpreter's (borrowed); null only when memory ran out.
PyObject* shared_dict(PyObject* dict) {
  if (dict == nullptr) {
    PyErr_NoMemory();
    throw py::error_already_set();
  }
  return dict;
}

long signed_requests_on_this_thread() {
  PyObject* count = PyDict_GetItemString(shared_dict(PyThreadState_GetDict()), kSignedRequestsKey);  // borrowed
  return count ? PyLong_AsLong(count) : 0;
}

void count_signed_requests(long change) {
  py::int_ count(signed_requests_on_this_thread() + change);
  if (PyDict_SetItemString(shared_dict(PyThreadState_GetDict()), kSignedRequestsKey, count.ptr()) != 0)
    throw py::error_already_set();
}

// The HTTP client names a request by its path and query, or by its whole URL,
// in the arguments of its log records: at debug level the request line and
// each redirect, at warning level each retry. While this thread sends to a
// signed link, every text argument loses its query; the record itself stays.
bool hide_signed_queries(py::handle record) {
  if (signed_requests_on_this_thread() == 0) return true;
  py::object args = record.attr("args");
  if (!PyTuple_Check(args.ptr())) return true;
  py::list hidden;
  for (py::handle arg : args) {
    py::object kept = py::reinterpret_borrow<py::object>(arg);
    if (PyUnicode_Check(arg.ptr())) {
      py::tuple parts = kept.attr("partition")("?");
      if (kit::truthy(parts[1])) kept = py::object(parts[0]) + py::str("?[hidden]");
    }
    hidden.append(kept);
  }
  record.attr("args") = py::tuple(hidden);
  return true;
}

// Puts the filter on every logger of the HTTP client's package, once for the
// interpreter. A logger's filters see only the records made on that logger,
// not those that its children hand up, so each module's logger gets it.
void filter_client_logs() {
  PyObject* shared = shared_dict(PyInterpreterState_GetDict(PyInterpreterState_Get()));
  if (PyDict_GetItemString(shared, kLogFilterKey) != nullptr) return;
  kRequestException.get();  // requests, once imported, has loaded the client's modules, and so their loggers
  py::cpp_function filter(hide_signed_queries, py::name("hide_signed_queries"));
  py::object loggers = kRootLogger.get().attr("manager").attr("loggerDict");
  for (py::handle name : py::list(loggers)) {
    // Compared as Python texts: an app's logger name need not be UTF-8.
    py::object package = py::str(name).attr("partition")(".")[py::int_(0)];
    if (package.equal(py::str("urllib3")) && py::isinstance(loggers[name], kLoggerType.get()))
      loggers[name].attr("addFilter")(filter);
  }
  if (PyDict_SetItemString(shared, kLogFilterKey, filter.ptr()) != 0) throw py::error_already_set();
}

}  // namespace

py::object request_to_signed_link(const std::function<py::object()>& request) {
  filter_client_logs();
  count_signed_requests(1);
  try {
    py::object response = request();
    count_signed_requests(-1);
    return response;
  } catch (...) {
    count_signed_requests(-1);
    throw;
  }
}

void check_token_header(py::handle value) {
  if (fits_http_header(value)) return;
  // Raised afresh, outside any handler: neither the text nor the context holds the value.
  raise(kInvalidHeader.get(), kTokenDoesNotFit);
}

std::string path_segment(py::handle value) {
  std::string text = py::str(value);
  if (text.empty() || text == "." || text == "..")
    raise(PyExc_ValueError, "Not a usable id in a request path: " + kit::repr(value));
  return kit::str(kQuote.get()(py::str(value), py::arg("safe") = ""));
}

py::object request_naming_host(py::handle url, std::string_view failure, const std::function<py::object()>& request) {
  py::object request_exception = kRequestException.get();
  std::string text;
  py::object type;
  try {
    return request_to_signed_link(request);
  } catch (py::error_already_set& error) {
    if (!error.matches(request_exception)) throw;
    py::object parts = kSplitUrl.get()(url);
    std::string host = kit::str(py::str(parts.attr("netloc")).attr("rpartition")("@")[py::int_(2)]);
    text = std::string(failure) + " " + host + ": " + kit::str(error.type().attr("__name__"));
    type = error.type();
  }
  // Raised once the original is released, so that nothing refers to it.
  raise(type, text);
}

}  // namespace kit
