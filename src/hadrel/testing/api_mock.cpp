// mock_API: the API client's reads and writes answered from supplies that the
// test gives, one per method. A supply given as a sequence answers one item
// per call; a single object answers every call; nothing given lets the method
// build its default. Every mocked method first checks its call against the
// real client method, so a call that the client would refuse fails the test.
#include <memory>
#include <optional>
#include <string>

#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

// Turns the arguments of a mock_API call into supplies, builds one replacement function per row of
// kMockedMethods and hands them to installer_decorator. Each replacement checks its call, then
// answers from its entry in the shared ApiFrame or builds a default. The entries are independent
// of each other, but an iterator's position is kept between calls and between test runs, so items
// used by one run are gone for the next. What happens at the end of a supply differs by method: an
// invalid entity, a list that carries an error, or an exception.
const char* const kSingleResults[] = {"get_entity",        "create_child_entity", "generate_upload_url",
                                      "get_current_user",  "get_entity_parent",   "get_entity_file",
                                      "rename_entity",     "set_entity_params"};
// Together with kSingleResults this must name each parameter of mock_API once. A method in neither
// array would have no entry in iterables, and supplied would raise KeyError. delete_entity takes
// no supply and so is in neither.
const char* const kListResults[] = {"get_entities_by_type", "get_entity_children", "get_entity_siblings",
                                    "get_root_entities", "get_entity_revisions"};

// One mock_API call: the given values and the supplies made of them, shared
// by every mocked method of the call and by every run of the decorated test.
struct ApiFrame {
  // The arguments as given, by method name. They are kept beside the supplies because an iterator
  // can't tell how many items it started with, which the used-up message reports.
  py::dict loc;
  // By method name: None when nothing was given, an iterator for a per-call supply, or the object
  // that answers at every call.
  py::dict iterables;
};
using Frame = std::shared_ptr<ApiFrame>;

// A single result given as a sequence is supplied item by item; a dict (an
// upload URL's fields) or a single object is supplied whole at every call.
py::object single_result_supply(py::handle value) {
  // A dict is iterable too, so without its own test its keys would be handed out one by one. None
  // is not iterable and passes through unchanged, which supplied reads as nothing given.
  if (PyDict_Check(value.ptr()) || !iterable(value)) return py::reinterpret_borrow<py::object>(value);
  return py::iter(value);
}

// A sequence of sequences supplies one inner sequence per call; a plain
// sequence of results is supplied whole at every call, and so is an empty one:
// a supply of no results.
py::object list_result_supply(py::handle value) {
  // The first item decides the form. With [[a, b], [c]] it is a list, so the first call gets [a,
  // b] and the second [c]; with [a, b] it is a single entity, so each call gets the whole list.
  PyObject* first = PyObject_GetItem(value.ptr(), py::int_(0).ptr());
  if (!first) {
    // TypeError covers None, which can't be indexed, and IndexError covers an empty sequence.
    // Other errors come from the given object itself and go on to the caller.
    if (!PyErr_ExceptionMatches(PyExc_TypeError) && !PyErr_ExceptionMatches(PyExc_IndexError))
      throw py::error_already_set();
    // The error must be cleared before returning, or the interpreter would find it still set after
    // a call that succeeded.
    PyErr_Clear();
    return py::reinterpret_borrow<py::object>(value);
  }
  if (!iterable(py::reinterpret_steal<py::object>(first))) return py::reinterpret_borrow<py::object>(value);
  return py::iter(value);
}

// Only None means not given. An empty sequence counts as given: get_entity=[] is used up at the
// first call and does not bring back the default entity.
bool supplied(const Frame& frame, const char* entry) { return !frame->iterables[entry].is_none(); }

// The next result of the supply `entry`; nothing once a per-call supply is used up.
std::optional<py::object> next_supplied(const Frame& frame, const char* entry) {
  return next_of_supply(frame->iterables[entry]);
}

// Reached only after an iterator has run out, so the argument was a sequence and not a single
// object. With two items given, the third call reports "(2 items)".
[[noreturn]] void raise_exhausted(const Frame& frame, const char* entry) {
  py::object given = frame->loc[entry];
  std::size_t count = kit::truthy(given) ? py::len(given) : 0;
  raise_used_up(std::string("Testing method invokes API().") + entry +
                "(...) more often than the amount of items passed as '" + entry + "' argument in mock_API (" +
                std::to_string(count) + " items).");
}

// The next result, or `error_class` (bare) raised from the exhaustion error.
py::object next_or_raise(const Frame& frame, const char* entry, py::handle error_class) {
  // The exhaustion error is raised and caught first so that it can be the cause of error_class.
  // The code under test can then catch the error class it expects, while the traceback still tells
  // the test's author that the supply ran out.
  if (auto result = next_supplied(frame, entry)) return *result;
  try {
    raise_exhausted(frame, entry);
  } catch (py::error_already_set& exhausted) {
    kit::raise_from(error_class, exhausted);
  }
}

// The handles own nothing. Temporaries in the braces, such as a new py::bool_, live until the
// caller's full expression ends, and by then the keywords dict holds its own references.
py::object mocked_entity(std::initializer_list<std::pair<const char*, py::handle>> settings) {
  py::dict keywords;
  for (const auto& [key, value] : settings) keywords[key] = value;
  return name("MockedEntity")(**keywords);
}

// A used-up supply does not raise here: the caller gets an empty list that was given the error
// class. That differs from a method given nothing, whose empty list has no error.
py::object mocked_entities(const Frame& frame, const char* entry, py::handle error) {
  py::object list_class = name("MockedEntityList");
  if (!supplied(frame, entry)) return list_class(py::list());
  if (auto entities = next_supplied(frame, entry)) return list_class(*entities);
  return list_class(py::list(), py::arg("error") = error);
}

// One row of the table below. make is a plain function pointer, so the lambdas in the table
// capture nothing; the frame reaches them as an argument when mock_API is called.
struct MockedMethod {
  const char* name;  // of the _API method it stands for
  const char* signature;
  kit::Body (*make)(const Frame& frame);
};

// The body of a mocked method that binds its whole call, (*args, **kwargs),
// to the real method, then answers with `answer`.
template <class Answer>
kit::Body checked_api_call(const char* method, Answer answer) {
  // args[0] and args[1] are the tuple and the dict of (*args, **kwargs). The check comes first, so
  // a refused call throws before an item is taken from the supply. The method pointer is captured
  // as it is and must point to a string literal or other lasting text.
  return [method, answer](const kit::Args& args) -> py::object {
    check_real_call(RealClass::Api, method, args[0], args[1]);
    return answer();
  };
}

// The error class is resolved when mock_API is called, because the rows pass it in while making
// the body. next_or_raise gets its class at the mocked call instead.
kit::Body list_read(const Frame& frame, const char* entry, py::object error) {
  return checked_api_call(entry, [frame, entry, error]() { return mocked_entities(frame, entry, error); });
}

// The order of the rows is the order in which the installer receives the functions as positional
// arguments, so a row can't be moved or inserted without changing the installer to match.
const MockedMethod kMockedMethods[] = {
    {"get_entity", "(id_: int, *args, **kwargs) -> MockedEntity",
     [](const Frame& frame) -> kit::Body {
       return [frame](const kit::Args& args) -> py::object {
         auto [id, positional, keywords] = args.take<3>();
         // The id was taken out of the call because the default entity needs it, so it is put back
         // in front of the rest: get_entity(7, x) is checked as (7, x).
         check_real_call(RealClass::Api, "get_entity", positional_of({id}, positional), keywords);
         if (!supplied(frame, "get_entity")) return mocked_entity({{"entity_id", id}});
         // An entity that the platform does not give is read as an invalid one.
         if (auto entity = next_supplied(frame, "get_entity")) return *entity;
         return mocked_entity({{"invalid", py::bool_(true)}});
       };
     }},
    {"create_child_entity",
     "(parent_entity_id: int, entity_type_name: str, name: str, *args, params: Union[dict, Munch] = None, **kwargs) "
     "-> MockedEntity",
     [](const Frame& frame) -> kit::Body {
       return [frame](const kit::Args& args) -> py::object {
         auto [parent_id, type_name, child_name, positional, params, keywords] = args.take<6>();
         // params is always passed on by keyword, even when it is None, so the real method must
         // accept a parameter of that name.
         check_real_call(RealClass::Api, "create_child_entity",
                         positional_of({parent_id, type_name, child_name}, positional),
                         keywords_of({{"params", params}}, keywords));
         // None and an empty dict skip the check, as None has no get method to ask. The check runs
         // before the supply is touched, so a refused creation uses up no item.
         if (kit::truthy(params)) refuse_reserved_names(params, "EntityCreateError");
         if (!supplied(frame, "create_child_entity"))
           return mocked_entity({{"name", child_name},
                                 {"entity_type", name("MockedEntityType")(type_name)},
                                 {"last_saved_params", params}});
         return next_or_raise(frame, "create_child_entity", name("EntityCreateError"));
       };
     }},
    {"delete_entity", "(*args, **kwargs) -> None",
     [](const Frame&) { return checked_api_call("delete_entity", []() { return py::object(py::none()); }); }},
    {"generate_upload_url", "(*args, **kwargs) -> dict",
     [](const Frame& frame) {
       return checked_api_call("generate_upload_url", [frame]() -> py::object {
         if (!supplied(frame, "generate_upload_url")) return py::dict();
         // A single dict given for all calls is returned as the same object each time, so a change
         // made by the code under test shows in later answers.
         if (auto fields = next_supplied(frame, "generate_upload_url")) return *fields;
         // This never returns, so the lambda needs no return after it. The caller sees the plain
         // ValueError here, not a client error class.
         raise_exhausted(frame, "generate_upload_url");
       });
     }},
    {"get_current_user", "(*args, **kwargs) -> MockedUser",
     [](const Frame& frame) {
       return checked_api_call("get_current_user", [frame]() -> py::object {
         if (!supplied(frame, "get_current_user")) return name("MockedUser")();
         if (auto user = next_supplied(frame, "get_current_user")) return *user;
         raise_exhausted(frame, "get_current_user");
       });
     }},
    {"get_entities_by_type", "(*args, **kwargs) -> MockedEntityList",
     [](const Frame& frame) {
       // When its supply is used up, this read hands ValueError to the list, where the other list
       // reads hand over EntityNotFoundError.
       return list_read(frame, "get_entities_by_type", py::reinterpret_borrow<py::object>(PyExc_ValueError));
     }},
    {"get_entity_children", "(*args, **kwargs) -> MockedEntityList",
     [](const Frame& frame) { return list_read(frame, "get_entity_children", name("EntityNotFoundError")); }},
    {"get_entity_siblings", "(*args, **kwargs) -> MockedEntityList",
     [](const Frame& frame) { return list_read(frame, "get_entity_siblings", name("EntityNotFoundError")); }},
    {"get_root_entities", "(*args, **kwargs) -> MockedEntityList",
     [](const Frame& frame) { return list_read(frame, "get_root_entities", name("EntityNotFoundError")); }},
    {"get_entity_parent", "(entity_id: int, *args, **kwargs) -> MockedEntity",
     [](const Frame& frame) -> kit::Body {
       return [frame](const kit::Args& args) -> py::object {
         auto [entity_id, positional, keywords] = args.take<3>();
         check_real_call(RealClass::Api, "get_entity_parent", positional_of({entity_id}, positional), keywords);
         if (!supplied(frame, "get_entity_parent")) {
           // The default parent lists the requested entity among its children.
           py::list children;
           // Asked for the parent of entity 5, the default answers a parent whose children hold
           // one entity with entity_id 5.
           children.append(mocked_entity({{"entity_id", entity_id}}));
           return mocked_entity({{"children", children}});
         }
         if (auto parent = next_supplied(frame, "get_entity_parent")) return *parent;
         return mocked_entity({{"invalid", py::bool_(true)}});
       };
     }},
    {"get_entity_revisions", "(*args, **kwargs) -> List[MockedEntityRevision]",
     [](const Frame& frame) {
       return checked_api_call("get_entity_revisions", [frame]() -> py::object {
         // The default is a plain Python list with one revision, made anew at each call. Unlike
         // the entity lists, a used-up supply raises at once below.
         if (!supplied(frame, "get_entity_revisions")) {
           py::list revisions;
           revisions.append(name("MockedEntityRevision")());
           return std::move(revisions);
         }
         return next_or_raise(frame, "get_entity_revisions", name("EntityNotFoundError"));
       });
     }},
    {"get_entity_file", "(*args, **kwargs) -> File",
     [](const Frame& frame) {
       return checked_api_call("get_entity_file", [frame]() -> py::object {
         // The default is one module attribute looked up at each call, so successive calls share
         // the same File object unless a test patches it.
         if (!supplied(frame, "get_entity_file")) return name("_DEFAULT_FILE");
         return next_or_raise(frame, "get_entity_file", PyExc_ValueError);
       });
     }},
    {"rename_entity", "(entity_id: int, name: str, *args, **kwargs) -> MockedEntity",
     [](const Frame& frame) -> kit::Body {
       return [frame](const kit::Args& args) -> py::object {
         auto [entity_id, new_name, positional, keywords] = args.take<4>();
         check_real_call(RealClass::Api, "rename_entity", positional_of({entity_id, new_name}, positional), keywords);
         if (!supplied(frame, "rename_entity")) return mocked_entity({{"entity_id", entity_id}, {"name", new_name}});
         return next_or_raise(frame, "rename_entity", name("EntityReviseError"));
       };
     }},
    {"set_entity_params", "(entity_id: int, params: Union[dict, Munch], *args, **kwargs) -> MockedEntity",
     [](const Frame& frame) -> kit::Body {
       return [frame](const kit::Args& args) -> py::object {
         auto [entity_id, params, positional, keywords] = args.take<4>();
         check_real_call(RealClass::Api, "set_entity_params", positional_of({entity_id, params}, positional),
                         keywords);
         // Unlike create_child_entity, this checks params whatever their value, so they must have
         // a get method. It runs after the signature check and before the supply, so a refused
         // save uses up no item.
         refuse_reserved_names(params, "EntityReviseError");
         if (!supplied(frame, "set_entity_params"))
           return mocked_entity({{"entity_id", entity_id}, {"last_saved_params", params}});
         return next_or_raise(frame, "set_entity_params", name("EntityReviseError"));
       };
     }},
};

}  // namespace

void define_api_mock(const kit::Module& module) {
  module.def(
      "mock_API",
      "(*, get_entity: Union[Sequence[MockedEntity], MockedEntity] = None, "
      "create_child_entity: Union[Sequence[MockedEntity], MockedEntity] = None, "
      "generate_upload_url: Union[Sequence[dict], dict] = None, "
      "get_current_user: Union[Sequence[MockedUser], MockedUser] = None, "
      "get_entities_by_type: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] = None, "
      "get_entity_children: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] = None, "
      "get_entity_siblings: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] = None, "
      "get_root_entities: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] = None, "
      "get_entity_parent: Union[Sequence[MockedEntity], MockedEntity] = None, "
      "get_entity_revisions: Union[Sequence[Sequence[MockedEntityRevision]], Sequence[MockedEntityRevision]] = None, "
      "get_entity_file: Union[Sequence[File], File] = None, "
      "rename_entity: Union[Sequence[MockedEntity], MockedEntity] = None, "
      "set_entity_params: Union[Sequence[MockedEntity], MockedEntity] = None) -> Callable",
      [module](const kit::Args& args) {
        // One frame per mock_API call, kept alive by the bodies that capture it. Two tests
        // decorated with the same decorator object draw on the same iterators; two separate
        // mock_API calls share nothing.
        auto frame = std::make_shared<ApiFrame>();
        // The parameters in signature order.
        const char* const parameters[] = {
            "get_entity",          "create_child_entity", "generate_upload_url",  "get_current_user",
            "get_entities_by_type", "get_entity_children", "get_entity_siblings", "get_root_entities",
            "get_entity_parent",    "get_entity_revisions", "get_entity_file",    "rename_entity",
            "set_entity_params"};
        // Values are matched to names by position alone, so the array must follow the signature
        // string exactly. A swapped pair would file each value under the other method. Both supply
        // loops below read loc and must come after this one.
        for (std::size_t i = 0; i < std::size(parameters); ++i) frame->loc[parameters[i]] = args[i];
        for (const char* entry : kSingleResults) frame->iterables[entry] = single_result_supply(frame->loc[entry]);
        for (const char* entry : kListResults) frame->iterables[entry] = list_result_supply(frame->loc[entry]);
        py::list replacements;
        for (const MockedMethod& method : kMockedMethods) {
          std::string mocked = std::string("mocked_") + method.name;
          replacements.append(module.function(mocked.c_str(), ("mock_API.<locals>." + mocked).c_str(),
                                               method.signature, method.make(frame)));
        }
        return installer_decorator(module, "mock_API", "_mock_API", py::tuple(replacements));
      },
      "Decorator factory that answers the API client's calls while the decorated test runs.\n\n"
      "Each argument gives the results of the client method of the same name: a sequence gives its next item "
      "at each call (a sequence of lists for the list reads), a single object (or a plain list of entities for a "
      "list read) is given at every call, and a method given nothing answers with a default mocked result. The "
      "doubles answer get_entity, create_child_entity, delete_entity (with None), generate_upload_url, "
      "get_current_user, get_entities_by_type, get_entity_children, get_entity_siblings, get_root_entities, "
      "get_entity_parent, get_entity_revisions, get_entity_file, rename_entity and set_entity_params; every "
      "other client method (get_entity_types, get_workspaces, ...) raises NotImplementedError and sends "
      "nothing, unless the test patches it. A call that the real client method would refuse raises its "
      "TypeError. While the test runs, API() needs no token.\n\n"
      "    @mock_API(get_entity=[MockedEntity(entity_id=7, last_saved_params={'height': 4})])\n"
      "    def test_section(self):\n"
      "        ...");
}

}  // namespace hadrel::testing
