// The result mocks of the worker integrations: each public factory
// `mock_<Analysis>` takes the values that the analysis's result getters are to
// return and hands one replacement per getter to its installer. A prepared
// value becomes a double (unittest.mock's Mock): a single value of the
// getter's own types is answered every time (`return_value`); anything else is
// the double's `side_effect` (a sequence answers an item per call, a callable
// is called, an exception raised); nothing prepared gives the getter's
// fallback. One row of the table below describes each getter.
#pragma once

#include <string>
#include <vector>

#include "hadrel/testing/testing.hpp"

namespace hadrel::testing::result_doubles {

// Which values a getter answers whole, every time.
enum class Single { FileOrBytes, FileOrText, File, Dict, CellValue };

// What a getter answers when the test prepared nothing for it.
enum class Fallback {
  NewFileOrStream,  // a new empty File with as_file, else a new empty stream, at every call
  NewFile,          // a new empty File at every call
  SameFile,         // one empty File, made by the factory call
  SameDict,         // one empty dict, made by the factory call
  Nothing,          // None
};

// How a getter keeps its doubles.
enum class Keys {
  None,     // one double for the getter
  Fixed,    // one per output extension; an extension that is neither a default nor prepared is a KeyError
  Growing,  // one per key; a key asked for the first time gets a fallback double of its own
};

struct Getter {
  const char* getter;       // the real getter, in messages, and the factory's parameter
  const char* replacement;  // the replacement's name
  const char* signature;    // the replacement's signature
  const char* parameter;    // the factory parameter's declared type
  Keys keys = Keys::None;
  std::vector<const char*> default_keys;  // Keys::Fixed: they share one fallback double
  int key_arguments = 0;                  // leading arguments that make the key: 1, or 3 as a tuple
  int as_file_at = -1;  // the argument that holds as_file; -1: the double is called bare and nothing is checked
  Single single = Single::FileOrBytes;
  Fallback fallback = Fallback::NewFileOrStream;
  const char* stream = "BytesIO";  // the stream that answers without as_file
};

struct ResultMock {
  const char* factory;     // the public factory, or a shared builder
  const char* class_word;  // the class named in the exhaustion message
  const char* installer;   // looked up by name; nullptr: a builder, handed its installer as `mock_func`
  std::string doc;
  std::vector<Getter> getters;  // in the order of the factory's parameters and of the installer's arguments
};

// Defines the factory of `mock` into the module.
void define(const kit::Module& module, const ResultMock& mock);

// The public factory that hands its installer, the module's attribute that
// `installer` is, to `builder`; the builder itself for any other installer.
const char* factory_handing(const char* builder, py::handle installer);

}  // namespace hadrel::testing::result_doubles
