// The query mappings of entity requests.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Builds the query mappings that entity requests send. `_entity_query_params` collects paging,
// type names and parameter flags, then merges in what `_privileged_query_params` returns. Flags
// travel as lower-case text, so True becomes "true", while optional arguments left at None add no
// key.
py::str lower_text(py::handle value) { return py::str(value).attr("lower")(); }

}  // namespace

void add_query_params(kit::ClassBuilder& api) {
  api.method(
         "_entity_query_params",
         "(self, *, include_params: bool, privileged: bool, entity_type_names: Optional[List[str]] = None, "
         "limit: Optional[int] = None, offset: Optional[int] = None) -> dict",
         [](const kit::Args& args) {
           auto [self, include_params, privileged, entity_type_names, limit, offset] = args.take<6>();
           // Tested against None, not for truth: offset=0 without a limit is refused too, and
           // limit=0 is sent.
           if (!offset.is_none() && limit.is_none())
             kit::raise(PyExc_TypeError, "Not possible to use offset is not None together with limit is None");
           py::dict query;
           // One flag drives both keys, so values and their types are requested together.
           query["properties"] = lower_text(include_params);
           query["param_types"] = lower_text(include_params);
           if (!entity_type_names.is_none()) query["entity_type"] = entity_type_names;
           if (!limit.is_none()) query["limit"] = limit;
           if (!offset.is_none()) query["offset"] = offset;
           query.attr("update")(self.attr("_privileged_query_params")(privileged));
           return query;
         })
      .method("_privileged_query_params", "(self, privileged: bool) -> dict", [](const kit::Args& args) {
        return kit::dict({{"privileged", lower_text(args[1])}});
      });
}

}  // namespace hadrel::platform_api
