// Memoized read requests: within a job, a repeated read with equal arguments
// is answered from the job context's cache instead of the platform.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

constexpr std::size_t kCacheCapacity = 10;

const kit::ModuleName kMd5("hashlib", "md5");

py::object serialize_target(py::handle fun, py::handle args, py::handle kwargs) {
  // A list serves as well as the tuple a call collects; anything else is named.
  if (!PySequence_Check(args.ptr()))
    kit::raise(PyExc_TypeError, "args must be a sequence of positional arguments (the client first), not " +
                                    kit::str(py::type::of(args).attr("__name__")));
  py::sequence arguments = py::reinterpret_borrow<py::sequence>(args);
  py::list rest;
  for (std::size_t i = 1; i < arguments.size(); ++i) rest.append(arguments[i]);
  py::dict document = kit::dict({{"name", fun.attr("__name__")},
                                 {"api_instance", arguments[0].attr("__dict__")},
                                 {"args", rest},
                                 {"kwargs", py::reinterpret_borrow<py::object>(kwargs)}});
  py::kwargs options;
  options["sort_keys"] = true;
  std::string text = kit::json_dumps(document, options);
  // MD5 only shortens the key; it guards nothing.
  py::object digest = kMd5.get()(py::bytes(text), py::arg("usedforsecurity") = false);
  return py::str("api-memoize-" + kit::str(digest.attr("hexdigest")()));
}

}  // namespace

void define_memoize(const kit::Module& module) {
  module.def(
      "_serialize_target", "(fun, args, kwargs)",
      [](const kit::Args& args) { return serialize_target(args[0], args[1], args[2]); },
      "The cache key of a call of `fun` with `args` (the client first) and `kwargs`.");

  module.def(
      "_memoize", "(fun)",
      [module](const kit::Args& args) {
        py::object fun = py::reinterpret_borrow<py::object>(args[0]);
        // The job context keeps this one mapping for the life of the process.
        py::object cache = name("_Context").attr("api_local_cache");
        return kit::wrapper(module, fun, [fun, cache](const kit::Args& call) -> py::object {
          py::tuple positional = call[0].cast<py::tuple>();
          py::dict keywords = call[1].cast<py::dict>();
          py::object serialize = name("_serialize_target");
          py::object key;
          try {
            key = serialize(fun, positional, keywords);
          } catch (py::error_already_set& error) {
            if (!error.matches(PyExc_TypeError)) throw;
            return fun(*positional, **keywords);
          }
          if (cache.contains(key)) return cache[key];
          if (keywords.contains("include_params") && py::object(keywords["include_params"]).ptr() == Py_False) {
            // A result that carries the parameters serves a call that does not need them.
            py::dict richer = keywords.attr("copy")();
            richer["include_params"] = true;
            py::object richer_key = serialize(fun, positional, richer);
            if (cache.contains(richer_key)) return cache[richer_key];
          }
          py::object result = fun(*positional, **keywords);
          cache[key] = result;
          if (py::len(cache) > kCacheCapacity) {
            py::iterator keys = py::iter(cache);
            cache.attr("__delitem__")(py::reinterpret_borrow<py::object>(*keys));
          }
          return result;
        });
      },
      "Decorator of the client's read operations: answers a call equal to a recent one from the "
      "job's cache.");
}

}  // namespace hadrel::platform_api
