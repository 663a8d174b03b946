// hadrel.platform_api: the platform's resources and its REST client.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order in which the module declares its names. Bodies look module names up
// when they run (`name(...)`), never cache them, so that a test's patch wins.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "kit/kit.hpp"

namespace hadrel::platform_api {

// ---- Module frame ----------------------------------------------------------------

void define_constants(const kit::Module& module);
void define_memoize(const kit::Module& module);
void define_pagination(const kit::Module& module);

// ---- Resource classes, in the module's catalogue order ----------------------------

void define_file_resources(const kit::Module& module);  // FileResource, _FileResource
void define_records(const kit::Module& module);  // User, Label, App, AppVersion
void define_entity_type(const kit::Module& module);
void define_resolved_entity(const kit::Module& module);
void define_entity_revision(const kit::Module& module);
void define_entity(const kit::Module& module);          // handle, resolution, then:
void add_entity_operations(kit::ClassBuilder& entity);  // listings, file, writes, compute
void define_workspace(const kit::Module& module);
void define_entity_list(const kit::Module& module);
void define_entity_revision_list(const kit::Module& module);
void define_entity_type_list(const kit::Module& module);
void define_workspace_list(const kit::Module& module);
void define_job(const kit::Module& module);
void define_chat(const kit::Module& module);  // _ConversationExchange, ChatConversation

// The REST client `_API`: its operations are added by group, in declaration order.
void add_client_frame(kit::ClassBuilder& api);          // constructor, _token_type, destructor
void add_temporary_files(kit::ClassBuilder& api);       // temporary file storage
void add_query_params(kit::ClassBuilder& api);          // entity and privileged query mappings
void add_entity_requests(kit::ClassBuilder& api);       // one entity, parent, paged listings
void add_entity_getters(kit::ClassBuilder& api);        // lazy entity handles and lists
void add_entity_writes(kit::ClassBuilder& api);         // create, delete, revise, rename, upload URL
void add_entity_types(kit::ClassBuilder& api);          // entity types and name lookups
void add_workspaces_and_user(kit::ClassBuilder& api);   // workspaces and the current user
void add_stored_files(kit::ClassBuilder& api);          // entity file, file manager files
void add_compute_jobs(kit::ClassBuilder& api);          // computation jobs
void add_chat_exchanges(kit::ClassBuilder& api);        // chat conversations
void add_oauth2(kit::ClassBuilder& api);                // access-token rotation
void define_api(const kit::Module& module);             // builds `_API`, then `API`

// ---- Shared by the files of the module --------------------------------------------

// Binds the names the module takes from hadrel.core and hadrel.errors.
void import_names(const kit::Module& module);

// The module's attribute `attribute`, looked up now: its own names and those it
// imported from hadrel.core and hadrel.errors.
py::object name(const char* attribute);

// The parameter conversions of the form module, which imports this module when
// it loads: they are reached only when a read or a write has parameters to convert.
inline const kit::ModuleName kSerializeParams("hadrel.parametrization", "_serialize_params"),
    kDeserializeParams("hadrel.parametrization", "_deserialize_params"),
    kDeserializeSummary("hadrel.parametrization", "_deserialize_summary"),
    kReservedParamNames("hadrel.parametrization", "_PARAMS_BLACKLIST");

// The documentation `head`, then the privileged paragraph, then a line feed.
std::string privileged_doc(const std::string& head);

// requests' status check, with a text that leaves the URL out: presigned
// links carry credentials.
void raise_for_status(const py::object& response);

// The client's `_headers`, once its token is known to fit a header: the token
// is checked when a request is made, never when the client is.
py::object checked_headers(py::handle api);

// The job context's sessions.
enum class Session { WithRetries, WithoutRetries };

// One request of the request frame: `host` + `path`, the client's headers and
// the module's time-out. `params` / `json` are left out when null. A caller
// whose path and query both run Python code builds the path in a statement of
// its own first: the arguments of one call run in no fixed order, and Python
// reads the path first.
py::object send(py::handle api, Session session, const char* method, const std::string& path,
                py::object params = py::object(), py::object json = py::object());

int status_of(const py::object& response);

// raise <type>(message), for an error type the module imported.
[[noreturn]] void raise_error(const char* type_name, const std::string& message);
// raise InternalError, bare: the statuses an operation does not map.
[[noreturn]] void raise_internal_error();

// The standard status table: a `success` status returns; 403 or 404 raise
// `error_type`(message); any other status raises a bare InternalError.
void check_status(const py::object& response, const char* error_type, const std::string& message,
                  std::initializer_list<int> success = {200});

// The raise for a truthy `privileged` with a token that is not an app token.
void check_privileged(py::handle api, py::handle privileged);

// The given workspace id, or the running job's; raises when there is neither.
py::object workspace_or_job(py::handle workspace_id);

// What `_from_json` of a JSON record does: removes "id" from the caller's
// mapping and calls cls(api, id_=<id>, **<the remaining keys>).
py::object record_from_json(py::handle cls, py::handle api, py::handle response_json);

// Wraps the client operation `operation`, already added, in `_memoize`.
void memoize(kit::ClassBuilder& api, const char* operation);

// Text of an id as it stands in paths and messages.
std::string id_text(py::handle id);


// "workspaces/{workspace_id}/entities/{entity_id}/"
std::string entity_path(py::handle workspace_id, py::handle entity_id);

// `value == text`, with Python's equality: a str subclass or a value whose
// __eq__ accepts the text counts as that text.
inline bool text_equals(py::handle value, const char* text) { return value.equal(py::str(text)); }

// ---- Resource classes ---------------------------------------------------------------

// The warning every resource class that apps receive carries in its documentation.
inline constexpr const char* kCreatedByTheApi =
    ".. warning:: Do not instantiate this class directly, it is created by the API.";

// The paged-list protocol of EntityList, EntityRevisionList, EntityTypeList and
// WorkspaceList: each asks its page method `_resolve(limit=..., offset=...,
// **page_arguments)` anew and keeps nothing between calls.
py::object paged_length(py::handle list, const py::dict& page_arguments);
py::object paged_item(py::handle list, py::handle index, const py::dict& page_arguments);
// __len__ of a list whose pages can carry parameter values: counting asks for none.
py::object paged_length_without_params(const kit::Args& args);
// The class documentation of a paged list of `item_class` objects, with an
// example list named `example` whose items are `item`; `marker` is a version
// marker or empty.
std::string paged_list_doc(const std::string& marker, const std::string& item_class, const std::string& example,
                           const std::string& item);
inline constexpr const char* kPagedLengthDoc = "Do a paginated request to retrieve the count";
inline constexpr const char* kPagedItemDoc =
    "Do a paginated request to retrieve with specific limit and offset to retrieve the resource at an index";
inline constexpr const char* kPagedIterDoc = "Create an iterator of a paginated request";

}  // namespace hadrel::platform_api
