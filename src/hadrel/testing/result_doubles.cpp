// The engine of the result mocks: doubles made from prepared values, the
// replacements that answer from them, and the factories of the table rows.
#include "hadrel/testing/result_doubles.hpp"

#include <memory>
#include <string>
#include <utility>

namespace hadrel::testing::result_doubles {
namespace {

// Turns the rows of a result table into factories that tests call with prepared values. For each
// getter a factory call makes an Answers, which holds one double or a table of doubles by key, and
// wraps it in a Replacement, the function that stands in for the getter. When called, a
// Replacement finds its double, asks it for an answer, reports a used-up sequence and checks that
// a file was given exactly when one was asked for. The doubles are Mock objects, whose side
// effects keep the place in a prepared sequence.
const kit::ModuleName kMock("unittest.mock", "Mock");
py::object empty_file() { return empty_output(true, py::none()); }

// A return value is the same object at every call. A side effect that is an iterable gives one
// item per call and raises StopIteration at its end; one that is a function is called each time.
py::object double_returning(py::handle value) { return kMock.get()(py::arg("return_value") = value); }
py::object double_answering(py::handle side_effect) { return kMock.get()(py::arg("side_effect") = side_effect); }

bool is_single(Single single, py::handle value) {
  auto is = [&value](py::handle type) { return py::isinstance(value, type); };
  py::object file = name("File");
  switch (single) {
    case Single::FileOrBytes: return is(file) || is(bytes_io());
    case Single::FileOrText: return is(file) || is(string_io());
    case Single::File: return is(file);
    case Single::Dict: return PyDict_Check(value.ptr());
    case Single::CellValue:
      // bool is a subclass of int in Python, so True and False count as cell values too; None does
      // not.
      return PyUnicode_Check(value.ptr()) || PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr());
  }
  return false;
}

// The double of one prepared value: whole when it is a single value, else the side effect.
py::object prepared_double(const Getter& getter, py::handle value) {
  // A single File answers every call, while [a, b] answers a, then b, and is then used up.
  return is_single(getter.single, value) ? double_returning(value) : double_answering(value);
}

py::object fallback_double(const kit::Module& module, const std::string& factory, const Getter& getter) {
  switch (getter.fallback) {
    case Fallback::NewFileOrStream: {
      // Compared as std::string because `==` on two char pointers would compare addresses, not
      // text.
      bool text = std::string(getter.stream) == "StringIO";
      return double_answering(module.function(
          "<lambda>", (factory + ".<locals>.<lambda>").c_str(), "(as_file)", [text](const kit::Args& args) {
            return empty_output(kit::truthy(args[0]), text ? string_io() : bytes_io());
          }));
    }
    // A function makes a new file for each call, whereas SameFile and SameDict below return one
    // object each time, so a change made to that dict is seen by the next call.
    case Fallback::NewFile:
      return double_answering(module.function("<lambda>", (factory + ".<locals>.<lambda>").c_str(), "()",
                                              [](const kit::Args&) { return empty_file(); }));
    case Fallback::SameFile: return double_returning(empty_file());
    case Fallback::SameDict: return double_returning(py::dict());
    case Fallback::Nothing: return double_returning(py::none());
  }
  return py::none();
}

// What one factory call made for one getter: the prepared value (read again
// only to count the items for the exhaustion message) and its double or table.
struct Answers {
  // Kept beside the doubles because a Mock does not tell how many items its side effect had.
  py::object prepared;
  py::object double_;  // Keys::None
  py::dict table;      // keyed getters
};

Answers make_answers(const kit::Module& module, const std::string& factory, const Getter& getter,
                     py::handle prepared) {
  Answers answers;
  answers.prepared = py::reinterpret_borrow<py::object>(prepared);
  if (getter.keys == Keys::None) {
    answers.double_ =
        prepared.is_none() ? fallback_double(module, factory, getter) : prepared_double(getter, prepared);
    return answers;
  }
  if (getter.keys == Keys::Fixed) {
    py::object shared = fallback_double(module, factory, getter);
    // The default keys share one double. With default keys "a" and "b" and prepared {"b": [x, y]},
    // "a" keeps the fallback and "b" gives x, then y.
    for (const char* key : getter.default_keys) answers.table[key] = shared;
  }
  if (kit::truthy(prepared)) {
    py::dict made;
    for (py::handle item : prepared.attr("items")()) {
      auto [key, value] = kit::unpack_pair(item);
      made[key] = prepared_double(getter, value);
    }
    answers.table.attr("update")(made);
  }
  return answers;
}

// A File asked for and none answered, or the other way round.
void check_answer(const Getter& getter, py::handle answer, bool as_file) {
  bool file = py::isinstance(answer, name("File"));
  if (as_file != file) refuse_answer(getter.getter, answer, as_file, getter.stream);
}

// Copies of a Replacement share one Answers through the pointer, so they all draw on the same
// sequences. `getter` and `class_word` are borrowed from the table row, which must outlive them.
struct Replacement {
  std::string factory;
  const char* class_word;
  const Getter* getter;
  std::shared_ptr<Answers> answers;
  kit::Module module;

  py::object key_of(const kit::Args& args) const {
    // A lone key argument is the key itself, not a tuple of one, so prepared dicts are written {1:
    // ...} and not {(1,): ...}; with two key arguments the key is a pair.
    if (getter->key_arguments == 1) return py::reinterpret_borrow<py::object>(args[0]);
    py::tuple key(getter->key_arguments);
    for (int i = 0; i < getter->key_arguments; ++i) key[i] = args[i];
    return std::move(key);
  }

  py::object double_for(py::handle key) const {
    // The fallback is stored on first use, so later calls with the same key meet the same double.
    if (getter->keys == Keys::Growing && !answers->table.contains(key))
      answers->table[key] = fallback_double(module, factory, *getter);
    return answers->table[key];  // a missing fixed key is the KeyError of the key itself
  }

  [[noreturn]] void raise_exhausted(py::handle key) const {
    // For a keyed getter only the items under that key are counted: with [f1, f2] prepared, the
    // third call reports 2 items. The prepared value therefore needs a length.
    py::object prepared = key ? answers->prepared[key] : answers->prepared;
    std::string getter_name = getter->getter;
    raise_used_up(std::string("Testing method invokes ") + class_word + "()." + getter_name +
                  "(...) more often than the amount of items passed as '" + getter_name + "' argument in " +
                  class_word + " (" + std::to_string(py::len(prepared)) + " items).");
  }

  py::object operator()(const kit::Args& args) const {
    // An empty object means that the getter has no key. The tests on `key` look for a null
    // pointer, not Python truth, so a key of 0 still counts.
    py::object key = getter->keys == Keys::None ? py::object() : key_of(args);
    py::object double_ = key ? double_for(key) : answers->double_;
    bool checked = getter->as_file_at >= 0;
    py::object answer;
    try {
      answer = checked ? double_(args[getter->as_file_at]) : double_();
    } catch (py::error_already_set& error) {
      // Running out leaves `answer` null, which is reported below. An answer of None is a real
      // object and is returned; other errors pass through.
      if (!error.matches(PyExc_StopIteration)) throw;
    }
    if (!answer) raise_exhausted(key);
    if (checked) check_answer(*getter, answer, kit::truthy(args[getter->as_file_at]));
    return answer;
  }
};

std::string factory_signature(const ResultMock& mock) {
  // Two getters a and b without an installer give "(mock_func: Callable, a: ... = None, b: ... =
  // None) -> Callable"; with an installer the first parameter is left out.
  std::string signature = mock.installer ? "(" : "(mock_func: Callable, ";
  for (std::size_t i = 0; i < mock.getters.size(); ++i) {
    if (i) signature += ", ";
    signature += std::string(mock.getters[i].getter) + ": " + mock.getters[i].parameter + " = None";
  }
  return signature + ") -> Callable";
}

}  // namespace

void define(const kit::Module& module, const ResultMock& mock) {
  module.def(
      mock.factory, factory_signature(mock).c_str(),
      [module, &mock](const kit::Args& args) {
        // Without an installer, args[0] is `mock_func` and the prepared values start at 1.
        std::size_t first = mock.installer ? 0 : 1;
        std::string locals = std::string(mock.factory) + ".<locals>.";
        std::vector<std::shared_ptr<Answers>> answers;
        for (std::size_t i = 0; i < mock.getters.size(); ++i)
          answers.push_back(std::make_shared<Answers>(
              make_answers(module, mock.factory, mock.getters[i], args[first + i])));
        py::list replacements;
        for (std::size_t i = 0; i < mock.getters.size(); ++i) {
          const Getter& getter = mock.getters[i];
          replacements.append(module.function(getter.replacement, (locals + getter.replacement).c_str(),
                                              getter.signature,
                                              Replacement{mock.factory, mock.class_word, &getter, answers[i], module}));
        }
        if (mock.installer)
          return installer_decorator(module, mock.factory, Installer(mock.installer), py::tuple(replacements),
                                     Wrapping::LikeFunc);
        return installer_decorator(module, mock.factory, Installer(py::reinterpret_borrow<py::object>(args[0])),
                                   py::tuple(replacements), Wrapping::LikeFunc,
                                   factory_handing(mock.factory, args[0]));
      },
      mock.doc.c_str());
}

}  // namespace hadrel::testing::result_doubles
