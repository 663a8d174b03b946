// ChatResult: the answer of a chat field's method. Serializing it writes the
// answer into the conversation, whole or as it streams; its JSON carries nothing.
#include "hadrel/result/result.hpp"

namespace hadrel::result {

// Defines ChatResult on top of the shared button-result base. The constructor merely stores the
// conversation and the response; the work happens in `_serialize`, which passes the response to
// the conversation's `_set_response` and then returns the kind's key with None. The built class is
// registered last, as registration takes the finished class.
void define_chat_result(const kit::Module& module) {
  py::object cls =
      button_result_class(module, "ChatResult", "chat",
                          "The answer to a chat conversation: a text, or an iterable of text chunks (such as a "
                          "language model's streamed reply), written into the conversation when the result is "
                          "serialized. Serialize it once: each serialization sends the answer again.")
          .method("__init__", "(self, conversation: ChatConversation, response: Union[str, Iterable[str]])",
                  [](const kit::Args& args) {
                    auto [self, conversation, response] = args.take<3>();
                    self.attr("_conversation") = conversation;
                    self.attr("_response") = response;
                    return py::object();
                  })
          .method(
              "_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // Runs before the JSON is made, so an error while the answer is written leaves the
                // method without a return value.
                self.attr("_conversation").attr("_set_response")(self.attr("_response"));
                py::dict serialized;
                // The key is the class attribute `_type`, set to "chat" by button_result_class.
                serialized[self.attr("_type")] = py::none();
                return serialized;
              },
              "Writes the answer into the conversation; {\"chat\": None}.")
          .static_method(
              "_deserialize", "(data, **kwargs) -> None", [](const kit::Args&) { return py::object(); },
              "None: a chat result's answer lies in the conversation.")
          .build();
  register_button_result(cls);
}

}  // namespace hadrel::result
