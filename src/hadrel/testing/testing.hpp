// hadrel.testing: the test doubles with which app authors test their apps
// without the platform.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order in which the module declares its names. Bodies look module names up
// when they run (`name(...)`), so that a test's own patch of one wins.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "kit/kit.hpp"

namespace hadrel::testing {

inline constexpr char kModuleName[] = "hadrel.testing";

void define_storage_and_declaration_mocks(const kit::Module& module);  // mock_ParamsFromFile, mock_Storage
void define_mocked_resources(const kit::Module& module);  // MockedEntityType, MockedEntityRevision, MockedUser
void define_mocked_file_resource(const kit::Module& module);
void define_mocked_entity(const kit::Module& module);
void define_mocked_entity_list(const kit::Module& module);
void define_api_mock(const kit::Module& module);  // mock_API
void define_params_mock(const kit::Module& module);  // mock_params, _parametrization_to_param_types
void define_view_mock(const kit::Module& module);  // mock_View
void define_result_mocks(const kit::Module& module);  // mock_<analysis> of the worker integrations, mock_Excel
void define_scia_mock(const kit::Module& module);  // mock_SciaAnalysis
void define_etabs_connection_mock(const kit::Module& module);  // mock_ETABSConnection

// ---- Shared by the files of the module --------------------------------------------

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

// The real methods a double stands for: those of the API client and of the
// platform's entity.
enum class RealClass { Api, Entity };

// Takes the signatures of the real methods when the module loads: no installer
// can have replaced one yet, so a double never checks a call against another
// double's catch-all signature.
void capture_real_signatures();

// Binds None in the place of the instance, then `positional`, then `keywords`,
// to the captured signature of `method` of the real class: a call that the
// real method would refuse raises the binding's TypeError.
void check_real_call(RealClass owner, const char* method, py::handle positional, py::handle keywords);

// The given arguments as a tuple and a dict, for check_real_call.
py::tuple positional_of(std::initializer_list<py::handle> named, py::handle rest);
py::dict keywords_of(std::initializer_list<std::pair<const char*, py::handle>> named, py::handle rest);

// raise error_class (bare) when a value of `params` under a reserved parameter
// name is truthy: those names belong to the platform.
void refuse_reserved_names(py::handle params, const char* error_class);

// raise ValueError(message) from None: the end of a used-up supply is no part
// of what the test author needs to see.
[[noreturn]] void raise_used_up(const std::string& message);

// Whether iter(value) works; other errors than TypeError propagate.
bool iterable(py::handle value);

// A supply made of a prepared value: an iterator answers its next item, and
// nothing once it is used up; anything else answers itself at every call.
std::optional<py::object> next_of_supply(py::handle supply);

// The standard streams of the result mocks, and their answer when nothing was
// prepared: a new empty File when a file is asked for, else a new empty stream.
py::object bytes_io();
py::object string_io();
py::object empty_output(bool as_file, py::handle stream_class);
// The TypeError of a prepared `answer` that does not fit a call of `getter`:
// a File asked for (as_file) and none prepared, or a `stream` asked for and a File prepared.
[[noreturn]] void refuse_answer(const std::string& getter, py::handle answer, bool as_file, const char* stream);

// The getter of a double's `__class__` property: the platform class
// `platform_class`, read from the module at each access, so that the app's
// instance tests for it accept the double while its own type stays the double's.
kit::Body reported_class(const char* platform_class);
inline constexpr char kReportedClassDoc[] =
    "The platform class this double stands for, so that app code that checks for it accepts the double.";

// A new _API that talks to no platform: empty token, empty host.
py::object offline_client();

// The installer that a wrapper calls: the module's attribute `name`, looked up
// at every run so that a test's own patch of it wins, or the one given.
struct Installer {
  Installer(const char* name) : name(name) {}
  explicit Installer(py::object given) : given(std::move(given)) {}
  py::object get() const;

  const char* name = nullptr;
  py::object given;
};

// How the wrapper that a decorator makes presents itself.
enum class Wrapping {
  Own,       // its own name "<factory>.<locals>.decorator.<locals>.wrapper", no documentation, the
             // test function's attributes, and `__wrapped__`: the test function, whose signature it shows
  LikeFunc,  // functools.wraps of the test function: its name, documentation and signature
};

// `decorator(func)`, whose `wrapper(*args, **kwargs)` calls the installer with
// func, the tuple of positional arguments, a new dict of the keyword arguments
// and `replacements`, each as one positional argument; and returns what the
// installer returns. `factory` names the enclosing factory. Given a class,
// `decorator` raises TypeError that names the double: `double_name`, else the factory.
py::object installer_decorator(const kit::Module& module, const char* factory, Installer installer,
                               py::tuple replacements, Wrapping wrapping = Wrapping::Own,
                               const char* double_name = nullptr);

}  // namespace hadrel::testing
