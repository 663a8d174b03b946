// EntityRevision: one saved revision of an entity's parameters; and
// EntityRevisionList: the revisions of one entity as a lazy paged list.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// The platform writes creation times in UTC with a literal Z and a fraction of
// a second; the result carries no time zone, as the revisions always have.
// A time without the fraction, or with a numeric offset in place of the Z, is
// the same kind of text: it is read as the same instant in UTC, without zone.
py::object created_date(py::handle created_at) {
  // The format is assembled to fit the text, because strptime accepts only an exact match. A time
  // ending in "T12:00:00.5Z" gets ".%f" and "Z" appended; one ending in "T12:00:00+02:00" gets
  // just "%z".
  std::string format = "%Y-%m-%dT%H:%M:%S";
  bool offset = false;
  // A value that is not a string skips the inspection and goes to strptime unchanged, which raises
  // the usual Python TypeError.
  if (PyUnicode_Check(created_at.ptr())) {
    const std::string text = kit::utf8(created_at);
    const std::size_t time = text.find('T');
    // The search for a sign starts at the T, because the hyphens of the date would otherwise be
    // taken for a negative offset. Without a T no offset is assumed, and strptime rejects the
    // text, since the format demands one.
    const std::size_t zone = time == std::string::npos ? time : text.find_first_of("+-", time);
    // %f takes one to six digits and fills up on the right, so ".5" is half a second; a longer
    // fraction makes strptime raise ValueError.
    if (text.find('.') != std::string::npos) format += ".%f";
    offset = zone != std::string::npos;
  }
  // "Z" is matched as a plain letter and leaves the result without a zone, whereas "%z" makes it
  // carry its offset.
  format += offset ? "%z" : "Z";
  py::object datetime = name("datetime");
  py::object parsed = datetime.attr("datetime").attr("strptime")(created_at, format);
  // Must come before the conversion: astimezone would read a time without zone as local time and
  // shift it by the machine's own offset.
  if (!offset) return parsed;
  // 12:00 at +02:00 becomes 10:00 in UTC; dropping the zone then changes only the label, not the
  // hour. Dropping it first would keep 12:00. Times of both kinds can thus be compared, which
  // Python refuses between a time with a zone and one without.
  py::object in_utc = parsed.attr("astimezone")(datetime.attr("timezone").attr("utc"));
  return in_utc.attr("replace")(py::arg("tzinfo") = py::none());
}

const std::string kRevisionDoc = std::string(kCreatedByTheApi) +
                                 "\n\n"
                                 ":param params: stored params in the entity's revision.\n"
                                 ":param created_date: date(time) of creation of the entity's revision.\n"
                                 ":param previous_revision_id: id of the chronologically previous revision (for "
                                 "diffing), or None if this is the first revision.\n";

}  // namespace

void define_entity_revision(const kit::Module& module) {
  kit::ClassBuilder(module, "EntityRevision")
      .doc(kRevisionDoc.c_str())
      .method("__init__",
              "(self, api: '_API', id_: int, params: Munch, created_date: datetime.datetime, "
              "previous_revision_id: Optional[int] = None)",
              [](const kit::Args& args) {
                auto [self, api, id, params, created_date, previous_revision_id] = args.take<6>();
                self.attr("_api") = api;
                self.attr("id") = id;
                self.attr("params") = params;
                self.attr("created_date") = created_date;
                self.attr("previous_revision_id") = previous_revision_id;
                // Python demands that __init__ return None, which is what the empty object stands
                // for.
                return py::object();
              })
      .class_method(
          "_from_json",
          "(cls, response_json: dict, *, api: '_API', workspace_id: int, entity_id: int) -> 'EntityRevision'",
          [](const kit::Args& args) {
            auto [cls, response_json, api, workspace_id, entity_id] = args.take<5>();
            // Fields read with `get` may be missing and then become None; `id` and `created_at`
            // are read by subscript below, so a reply without them raises KeyError.
            py::object get = response_json.attr("get");
            py::object param_types = get("param_types");
            // The stored values are turned into Python values with the help of their types. The
            // workspace, the entity and the API go along as context for the deserializer.
            py::object params = kDeserializeParams.get()(param_types, get("properties"),
                                                         py::arg("workspace_id") = workspace_id,
                                                         py::arg("entity_id") = entity_id, py::arg("api") = api);
            py::object id = response_json["id"];
            py::object created = created_date(response_json["created_at"]);
            py::object previous_revision_id = get("previous_revision_id");
            // Built through `cls`, so a subclass gets instances of itself, provided that it keeps
            // the constructor's arguments.
            return cls(api, id, params, created, py::arg("previous_revision_id") = previous_revision_id);
          })
      .method("__repr__", "(self)", [](const kit::Args& args) {
        py::handle self = args[0];
        // The name is read from the object's own type, so a subclass shows under its own name.
        return kit::text(kit::str(py::type::of(self).attr("__name__")) +
                         "(created_date=" + kit::str(self.attr("created_date")) + ")");
      })
      .build();
}

void define_entity_revision_list(const kit::Module& module) {
  kit::ClassBuilder(module, "EntityRevisionList")
      .doc(paged_list_doc("", "EntityRevision", "revisions", "revision").c_str())
      .method("__init__", "(self, api: '_API', entity: Entity, *, privileged: bool = False)",
              [](const kit::Args& args) {
                // Nothing is requested here. The privilege flag is fixed for the life of the list
                // and goes into each page request that `_resolve` makes.
                auto [self, api, entity, privileged] = args.take<4>();
                self.attr("_api") = api;
                self.attr("_entity") = entity;
                self.attr("_privileged") = privileged;
                return py::object();
              })
      .method("__len__", "(self) -> int", paged_length_without_params, kPagedLengthDoc)
      .method(
          "__getitem__", "(self, index: int) -> EntityRevision",
          [](const kit::Args& args) {
            // Items are asked for with their parameters, as in `__iter__`; the length goes through
            // the helper without them, since a count does not need them.
            return paged_item(args[0], args[1], kit::dict({{"include_params", py::bool_(true)}}));
          },
          kPagedItemDoc)
      .method(
          "__iter__", "(self) -> Iterator[EntityRevision]",
          [](const kit::Args& args) {
            // The bound method is passed, not its result: the iterator supplies `limit` and
            // `offset` for one page after another, and `include_params` arrives in the keywords of
            // `_resolve`.
            return name("_iter_paginated_response")(args[0].attr("_resolve"), py::arg("include_params") = true);
          },
          kPagedIterDoc)
      .method("_resolve", "(self, *, limit: int, offset: int, **kwargs) -> Tuple[int, List[EntityRevision]]",
              [](const kit::Args& args) {
                auto [self, limit, offset, kwargs] = args.take<4>();
                // Parameters are included unless the caller says otherwise. Other extra keywords
                // are accepted and have no effect.
                py::object include_params = kwargs.attr("get")("include_params", true);
                py::object entity = self.attr("_entity");
                // The list keeps only the entity, so both ids are read from it anew for each page.
                py::object workspace_id = entity.attr("_workspace_id");
                py::object entity_id = entity.attr("id");
                // Goes through the memoized API method, so asking twice for the same page need not
                // send a second request.
                py::object reply = self.attr("_api").attr("_request_entity_revisions")(
                    py::arg("workspace_id") = workspace_id, py::arg("entity_id") = entity_id,
                    py::arg("include_params") = include_params, py::arg("privileged") = self.attr("_privileged"),
                    py::arg("limit") = limit, py::arg("offset") = offset);
                auto [count, revisions] = kit::unpack_pair(reply);
                return py::make_tuple(count, revisions);
              })
      .build();
}

}  // namespace hadrel::platform_api
