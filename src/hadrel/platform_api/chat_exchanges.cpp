// Chat exchanges: the history of a chat field's conversation and the answer to it.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Ends in a slash, so the update can append the id and a closing slash directly, as in
// "chatfield_exchanges/7/".
std::string exchanges_path(py::handle workspace_id, py::handle entity_id) {
  return entity_path(workspace_id, entity_id) + "chatfield_exchanges/";
}

// Tests for truth and not for None, so an id of 0 also counts as not given and falls back to the
// context.
py::object job_default(py::handle given, const char* context_attribute) {
  if (kit::truthy(given)) return py::reinterpret_borrow<py::object>(given);
  // Read from _Context at the time of the call, so the current value is used.
  return name("_Context").attr(context_attribute);
}

}  // namespace

void add_chat_exchanges(kit::ClassBuilder& api) {
  api.method("_get_conversation",
             "(self, latest_exchange_id: int, *, workspace_id: int = None, entity_id: int = None) -> ChatConversation",
             [](const kit::Args& args) {
               auto [self, latest_exchange_id, workspace_id, entity_id] = args.take<4>();
               // An id that was passed takes precedence, and the two are resolved independently:
               // one may be given while the other comes from the context.
               py::object workspace = job_default(workspace_id, "workspace_id");
               py::object entity = job_default(entity_id, "entity_id");
               // Checked after the fallback, because the context value can be empty too. Both
               // checks come before the conversation is created, so one that exists has a
               // workspace and an entity.
               if (!kit::truthy(workspace))
                 kit::raise(PyExc_ValueError, "`workspace_id` is required if API is initiated outside of a HADREL app.");
               if (!kit::truthy(entity))
                 kit::raise(PyExc_ValueError, "`entity_id` is required if API is initiated outside of a HADREL app.");
               // No request is sent at this point; the exchanges are fetched when the messages are
               // asked for. The constructor takes its arguments by keyword only.
               return name("ChatConversation")(py::arg("api") = self, py::arg("workspace_id") = workspace,
                                               py::arg("entity_id") = entity,
                                               py::arg("latest_exchange_id") = latest_exchange_id);
             })
      .method("_list_conversation_exchanges",
              "(self, *, workspace_id: int, entity_id: int, limit: int, offset: int, latest_exchange_id: int) -> tuple",
              [](const kit::Args& args) -> py::object {
                auto [self, workspace_id, entity_id, limit, offset, latest_exchange_id] = args.take<6>();
                // The query key is "latest_exchange", without the "_id" of the argument. The
                // arguments are borrowed handles, and reinterpret_borrow gives the dict references
                // of its own.
                py::dict query = kit::dict({{"limit", py::reinterpret_borrow<py::object>(limit)},
                                            {"offset", py::reinterpret_borrow<py::object>(offset)},
                                            {"latest_exchange", py::reinterpret_borrow<py::object>(latest_exchange_id)}});
                py::object response = send(self, Session::WithRetries, "get", exchanges_path(workspace_id, entity_id), query);
                // Has to come before the body is read, since an error reply need not contain the
                // results and count used below.
                check_status(response, "ResourceNotFoundError",
                             "Could not obtain chat-field exchanges within entity " + id_text(entity_id) +
                                 ", workspace " + id_text(workspace_id) + ", or you do not have permission to access");
                py::object reply = response.attr("json")();
                py::list exchanges;
                for (py::handle item : reply["results"])
                  exchanges.append(name("_ConversationExchange").attr("from_json")(item));
                // The count is taken from the reply and not from the length of this page. A reply
                // with count 5 and two results returns 5 together with a list of two, in the order
                // of the reply.
                return py::make_tuple(reply["count"], exchanges);
              });
  // Refers to the method by name, so it has to follow the call that adds it. This is why the chain
  // of definitions is interrupted here.
  memoize(api, "_list_conversation_exchanges");
  api.method("_update_conversation_exchange",
             "(self, message: str, *, workspace_id: int, entity_id: int, exchange_id: int) -> None",
             [](const kit::Args& args) {
               auto [self, message, workspace_id, entity_id, exchange_id] = args.take<5>();
               // Wraps the message as a list with one part, the shape that is read back from an
               // exchange: "Hi" is sent as {"response": [{"text": "Hi"}]}.
               py::list parts;
               parts.append(kit::dict({{"text", py::reinterpret_borrow<py::object>(message)}}));
               py::dict body = kit::dict({{"response", parts}});
               // The empty object stands in the place of the query, which this request does not
               // have; the body follows it.
               py::object response = send(self, Session::WithRetries, "patch",
                                          exchanges_path(workspace_id, entity_id) + kit::path_segment(exchange_id) + "/",
                                          py::object(), body);
               int status = status_of(response);
               // Prepared before the status is examined because two of the branches below use it.
               std::string text = "Could not update chat-field exchange with id " + id_text(exchange_id) +
                                  " within entity " + id_text(entity_id) + ", workspace " + id_text(workspace_id);
               // Nothing but 200 counts as success, so even another 2xx status ends in the
               // internal error. A status of 400 is reported separately, while 403 and 404 share
               // one message that leaves open whether the exchange is missing or access is denied.
               if (status == 200) return py::object();
               if (status == 400) raise_error("BadRequestError", text);
               if (status == 403 || status == 404)
                 raise_error("ResourceNotFoundError", text + ", or you do not have permission to access");
               raise_internal_error();
             });
}

}  // namespace hadrel::platform_api
