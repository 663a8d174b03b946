// ChatConversation: a chat field's conversation of one entity, pinned to its
// latest exchange; _ConversationExchange: one prompt and its response.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// A streamed answer is sent at most this often while chunks keep coming.
constexpr double kStreamInterval = 0.5;
// Shared by two cases: a response that cannot be iterated and an iteration that fails halfway.
constexpr const char* kNotAResponse = "Provided response is not a valid string, or string iterable";

py::object message(const char* role, py::object content) {
  return kit::dict({{"role", py::str(role)}, {"content", std::move(content)}});
}

// Turns one exchange into a pair of messages, reading the first part of the prompt and of the
// response. A None or empty response gives an empty assistant text: prompt [{"text": "Hi"}] with
// response [] becomes user "Hi" and assistant "". The prompt has no such fallback and must have at
// least one part.
py::object to_llm_format(py::handle exchange) {
  py::object prompt = exchange.attr("prompt");
  py::object response = exchange.attr("response");
  py::object answer = kit::truthy(response) ? py::object(response[py::int_(0)]["text"]) : py::object(py::str(""));
  return py::make_tuple(message("user", prompt[py::int_(0)]["text"]), message("assistant", answer));
}

py::object get_messages(py::handle self) {
  // Building a list runs the iterator to its end, so the whole history is fetched before anything
  // is converted.
  py::list exchanges(self.attr("_list_exchanges")());
  // The listing starts with the latest exchange, and the messages have to end with it.
  exchanges.attr("reverse")();
  py::list messages;
  for (py::handle exchange : py::tuple(exchanges))
    for (py::handle each : exchange.attr("to_llm_format")()) messages.append(each);
  // The count guards the index below when there are no exchanges. Two exchanges with the latest
  // unanswered give four messages, and dropping the last leaves three. An empty answer further
  // back stays in the list.
  std::size_t count = messages.size();
  // The latest exchange is still unanswered: the history ends with its prompt.
  if (count && py::object(messages[count - 1]["content"]).equal(py::str(""))) messages.attr("pop")();
  return messages;
}

// Sends the answer of the latest exchange. A string takes one update. For an iterable, each update
// carries the whole text gathered so far and not just the new chunk.
void set_response(py::handle self, py::handle response) {
  // Binds the ids once, so that the calls below pass nothing but the message.
  py::object update = name("functools").attr("partial")(
      self.attr("_api").attr("_update_conversation_exchange"), py::arg("workspace_id") = self.attr("_workspace_id"),
      py::arg("entity_id") = self.attr("_entity_id"), py::arg("exchange_id") = self.attr("_latest_exchange_id"));
  // Must be tested before iteration: a string is itself iterable and would otherwise be streamed
  // character by character.
  if (PyUnicode_Check(response.ptr())) {
    update(response);
    return;
  }
  PyObject* iterator = PyObject_GetIter(response.ptr());
  if (!iterator) {
    // Takes the pending Python error and clears it, which has to happen before another exception
    // is raised. A TypeError means that the object is not iterable and becomes the ValueError,
    // while other errors are passed on as they are.
    py::error_already_set error;
    if (!error.matches(PyExc_TypeError)) throw error;
    kit::raise(PyExc_ValueError, kNotAResponse);
  }
  // PyObject_GetIter returned a new reference. Stealing it hands over ownership, so the iterator
  // is released on exceptions too.
  py::object chunks = py::reinterpret_steal<py::object>(iterator);
  py::object clock = name("time");
  std::string text;
  // time.time() counts seconds since the epoch, so starting from zero makes the first chunk go out
  // at once.
  double last_update = 0.0;
  while (true) {
    py::object chunk;
    try {
      PyObject* next = PyIter_Next(chunks.ptr());
      // PyIter_Next returns null both at the end and on an error, and the error indicator tells
      // them apart. Throwing inside the try lets the handler below turn the error into the
      // ValueError.
      if (!next) {
        if (PyErr_Occurred()) throw py::error_already_set();
        break;
      }
      // Chunks that are not strings are converted, so 5 is added as "5". The conversion stays
      // inside the try, so a failing one is reported like a failing iterator.
      chunk = py::str(py::reinterpret_steal<py::object>(next));
    } catch (py::error_already_set& error) {
      // KeyboardInterrupt and the like leave the loop unchanged. Ordinary exceptions are chained
      // to the ValueError, which keeps the cause visible.
      if (!error.matches(PyExc_Exception)) throw;
      kit::raise_from(PyExc_ValueError, kNotAResponse, error);
    }
    text += kit::str(chunk);
    // A skipped chunk is not lost, since it is already part of the text. If sending takes no time,
    // chunks at 0.0, 0.2, 0.4 and 0.6 seconds cause updates at 0.0 and 0.6.
    if (clock.attr("time")().cast<double>() - last_update < kStreamInterval) continue;
    update(kit::text(text));
    // Read again after the update, so the interval counts from the end of the request and a slow
    // one does not cause sends back to back.
    last_update = clock.attr("time")().cast<double>();
  }
  // Sent without looking at the clock, because the last chunks may have been skipped. An empty
  // iterable sends the empty text.
  update(kit::text(text));
}

}  // namespace

void define_chat(const kit::Module& module) {
  kit::ClassBuilder(module, "_ConversationExchange")
      .method("__init__", "(self, prompt: List[dict], response: List[dict])",
              [](const kit::Args& args) {
                auto [self, prompt, response] = args.take<3>();
                self.attr("prompt") = prompt;
                self.attr("response") = response;
                return py::object();
              })
      .class_method("from_json", "(cls, response_json: dict) -> '_ConversationExchange'",
                    [](const kit::Args& args) {
                      auto [cls, reply] = args.take<2>();
                      // Calls the class it was invoked on, so a subclass creates its own
                      // instances. The reply must contain both keys.
                      return cls(reply["prompt"], reply["response"]);
                    })
      .method("to_llm_format", "(self) -> List[dict]",
              [](const kit::Args& args) { return py::list(to_llm_format(args[0])); })
      .build();

  kit::ClassBuilder(module, "ChatConversation")
      .doc((std::string(" ::version(v14.21.0)\n\n") + kCreatedByTheApi + "\n").c_str())
      .method("__init__", "(self, *, api: '_API', workspace_id: int, entity_id: int, latest_exchange_id: int)",
              [](const kit::Args& args) {
                auto [self, api, workspace_id, entity_id, latest_exchange_id] = args.take<5>();
                self.attr("_api") = api;
                self.attr("_workspace_id") = workspace_id;
                self.attr("_entity_id") = entity_id;
                self.attr("_latest_exchange_id") = latest_exchange_id;
                return py::object();
              })
      .method("__repr__", "(self) -> str",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // Uses the name of the actual type, so subclasses show their own. An id of 7 reads
                // "ChatConversation(latest_exchange_id=7)".
                return kit::text(kit::str(py::type::of(self).attr("__name__")) +
                                 "(latest_exchange_id=" + kit::str(self.attr("_latest_exchange_id")) + ")");
              })
      .method(
          "get_messages", "(self) -> List[dict]", [](const kit::Args& args) { return get_messages(args[0]); },
          " Get the full history of the conversation as a list of messages.\n\n"
          "    .. code-block:: python\n\n"
          "        [\n"
          "            {\n"
          "                \"role\": \"user\",  # user | assistant\n"
          "                \"content\": \"...\",  # the actual message\n"
          "            },\n"
          "            ...\n"
          "        ]\n")
      .method("_set_response", "(self, response: Union[str, Iterable[str]]) -> None",
              [](const kit::Args& args) {
                set_response(args[0], args[1]);
                return py::object();
              })
      .method("_list_exchanges", "(self) -> Iterator[_ConversationExchange]",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // The listing method also requires limit and offset. They are not given here, so
                // the pagination helper has to supply them for each page. Passing
                // latest_exchange_id keeps the listing tied to the exchange this object was made
                // for.
                return name("_iter_paginated_response")(self.attr("_api").attr("_list_conversation_exchanges"),
                                                        py::arg("workspace_id") = self.attr("_workspace_id"),
                                                        py::arg("entity_id") = self.attr("_entity_id"),
                                                        py::arg("latest_exchange_id") = self.attr("_latest_exchange_id"));
              })
      .build();
}

}  // namespace hadrel::platform_api
