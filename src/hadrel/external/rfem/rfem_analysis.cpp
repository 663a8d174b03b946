// RFEMAnalysis: the model and one configuration file per action packed into
// the job content of the queue "rfem"; afterwards the changed model and the
// result summaries read from the ZIP archive that the worker returns.
#include <optional>
#include <string>

#include "hadrel/external/rfem/rfem.hpp"
#include "hadrel/external/rfem/zip_reader.hpp"

namespace hadrel::external::rfem {
namespace {

// Raised both when the result holds no archive body and when that body decodes to None, so the two
// cases look alike to the caller.
constexpr const char* kArchiveMissing =
    "Zip-file with results not available. Call .execute() before calling .get_model() or .get_result()";
// Shared by the four worker messages that concern preparing the input, signing and hashing
// included.
constexpr const char* kInputFailure =
    "Error creating RFEM input file, please check worker installation and permissions";

// The exception of Python's own zipfile module, so a damaged archive can be caught just as it
// would be with that module.
const kit::ModuleName kBadZipFile("zipfile", "BadZipFile");

// The shape of each file in the job, model and JSON alike. `body` must already be encoded text,
// since nothing is encoded here.
py::dict file_entry(py::str filename, const char* type, py::str body) {
  return kit::dict({{"filename", std::move(filename)}, {"type", py::str(type)}, {"body", std::move(body)}});
}

// The value as one line of JSON in Python's default layout (non-ASCII escaped), base64-encoded.
py::str json_body(py::handle value) { return py::str(kit::b64encode(kit::json_dumps(value))); }

// Configurations and ids are filled in the same loop, so position i in both lists belongs to the
// same action. An energy optimization, a nodal load copy and a write of results, in that order,
// give 1.json, 2.json and 3.json with the ids [0, 5, 4].
py::object job_content(py::handle self) {
  py::dict model = file_entry(py::str("input.rfx"), "rfx",
                              file_analysis::base64_text(file_analysis::input_bytes(name, self.attr("_rfx_file"))));
  py::list configs;
  py::list ids;
  for (py::handle action : self.attr("_actions")) {
    // The size is read before the append, so the numbering starts at 1.
    configs.append(file_entry(py::str(std::to_string(configs.size() + 1) + ".json"), "json",
                              json_body(action.attr("_config"))));
    ids.append(action.attr("_id"));
  }
  return name("_JobContent")(py::arg("model") = model, py::arg("rfem_configs") = configs,
                             py::arg("actions") = file_entry(py::str("actions.json"), "json", json_body(ids)));
}

// mapping[key], or a null object when the mapping has no such key.
py::object item_or_null(py::handle mapping, const char* key) {
  // PyObject_GetItem returns a new reference, which reinterpret_steal takes over without raising
  // the count again.
  PyObject* value = PyObject_GetItem(mapping.ptr(), py::str(key).ptr());
  if (value) return py::reinterpret_steal<py::object>(value);
  // Only a KeyError counts as absence; a TypeError from a value that cannot be indexed, for one,
  // goes on to the caller.
  if (!PyErr_ExceptionMatches(PyExc_KeyError)) throw py::error_already_set();
  // Left pending, the KeyError would surface in a later, unrelated Python call.
  PyErr_Clear();
  return py::object();
}

// Follows content["model"]["body"] and decodes what it finds. The tests on `model` and `body` are
// for a null object, that is an absent key, not for Python's None: a body of None still reaches
// _get_file_body.
py::object result_archive(py::handle self) {
  py::object content = self.attr("_get_result_content")();
  py::object model = item_or_null(content, "model");
  py::object body = model ? item_or_null(model, "body") : py::object();
  if (!body) kit::raise(name("ExecutionError"), kArchiveMissing);
  py::object archive = name("_get_file_body")(body, "utf-8");
  if (archive.is_none()) kit::raise(name("ExecutionError"), kArchiveMissing);
  return archive;
}

// The name as stored by an archive that does not flag it UTF-8; none when code
// page 437 cannot write it.
std::optional<std::string> legacy_name(py::handle file_name) {
  // A plain ASCII name such as summary_7.json has the same bytes in both encodings. They part
  // beyond ASCII: é is the byte 82 in code page 437 but C3 A9 in UTF-8.
  try {
    return py::bytes(file_name.attr("encode")("cp437")).cast<std::string>();
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_UnicodeEncodeError)) throw;
    return std::nullopt;
  }
}

// Finds the member first, then allocates a bytes object of exactly its size and unpacks straight
// into it, which saves a second copy. The reader's C++ exceptions become Python ones here:
// ZipError turns into BadZipFile, ZipUnsupported into NotImplementedError.
py::object member_bytes(std::string_view archive, py::handle file_name) {
  std::string utf8 = py::bytes(file_name.attr("encode")("utf-8"));
  std::optional<std::string> legacy = legacy_name(file_name);
  try {
    std::optional<ZipMember> member =
        find_member(archive, utf8, legacy ? std::optional<std::string_view>(*legacy) : std::nullopt);
    // member_or relies on this being a KeyError to tell an absent member from a damaged archive.
    if (!member) kit::raise(PyExc_KeyError, "There is no item named " + kit::repr(file_name) + " in the archive");
    // Checked before the cast below, which would otherwise make a negative length of a larger
    // size.
    if (member->size > static_cast<std::uint64_t>(PY_SSIZE_T_MAX)) throw ZipError("ZIP member too large");
    // With a null source the bytes are allocated uninitialized; they may be filled in place
    // because no other code holds the object yet. If extraction throws, `data` releases it.
    py::object data = py::reinterpret_steal<py::object>(
        PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(member->size)));
    if (!data) throw py::error_already_set();
    extract_member(archive, *member, PyBytes_AS_STRING(data.ptr()));
    return data;
  } catch (const ZipError& error) {
    kit::raise(kBadZipFile.get(), error.what());
  } catch (const ZipUnsupported& error) {
    kit::raise(PyExc_NotImplementedError, error.what());
  }
}

py::object file_from_zip(py::handle self, py::handle file_name, bool as_file) {
  // `archive` has to stay in scope while member_bytes runs, since the view passed to it owns
  // nothing. getvalue gives the whole buffer, whatever its read position.
  py::object archive = self.attr("_get_rfem_result_content")().attr("getvalue")();
  py::object data = member_bytes(kit::bytes_view(archive), file_name);
  return as_file ? name("File").attr("from_data")(data) : name("BytesIO")(data);
}

// The member through _get_file_from_zip, or the error of `on_missing` when the archive has none.
template <class OnMissing>
py::object member_or(py::handle self, const std::string& file_name, py::handle as_file, OnMissing on_missing) {
  try {
    // Called as a Python attribute, so a subclass that overrides _get_file_from_zip is respected.
    return self.attr("_get_file_from_zip")(kit::text(file_name), py::arg("as_file") = as_file);
  } catch (py::error_already_set& error) {
    // Other errors, such as BadZipFile or the ExecutionError of a missing archive, pass through
    // unchanged.
    if (!error.matches(PyExc_KeyError)) throw;
  }
  // Both callers raise here, so the return below only satisfies the compiler.
  on_missing();
  return py::object();
}

}  // namespace

// get_model and get_result share one path: member_or calls _get_file_from_zip, which takes the
// archive from _get_rfem_result_content, which in turn reads _get_result_content. Nothing is
// cached along it, so each call decodes the archive and searches it again.
void define_analysis(const kit::Module& module) {
  kit::ClassBuilder(module, "RFEMAnalysis")
      .base(name("ExternalProgram"))
      .doc("Runs an RFEM model (.rfx, a BytesIO or File) on a worker through a list of actions performed "
           "one after another; afterwards get_model gives the model as the actions left it, and "
           "get_result the summary that a WriteResultsAction wrote for a load case or combination.\n\n"
           "Example::\n\n"
           "    actions = [EnergyOptimizationAction([1, 2], goal=10000, accuracy=0.1),\n"
           "               CopyNodalLoadAction([(1, 7), (2, 8)], factor=1.5),\n"
           "               WriteResultsAction()]\n"
           "    analysis = RFEMAnalysis(rfx_file, actions)\n"
           "    analysis.execute(timeout=600)\n"
           "    summary = analysis.get_result(7)\n")
      .method("__init__", "(self, rfx_file: Union[BytesIO, File], actions: List[RFEMAction])",
              [](const kit::Args& args) {
                auto [self, rfx_file, actions] = args.take<3>();
                kit::super(name("RFEMAnalysis"), self).attr("__init__")("rfem", 1);
                self.attr("_rfx_file") = rfx_file;
                // The list itself is kept, not a copy: actions appended later are part of the next
                // job content generated.
                self.attr("_actions") = actions;
                return py::object();
              })
      .method("_handle_execution_error", "(self, message: str) -> None",
              [](const kit::Args& args) {
                file_analysis::raise_mapped(
                    name, args[1],
                    {{"Error creating RFEM input", kInputFailure},
                     {"Error creating signature file", kInputFailure},
                     {"Error hashing file", kInputFailure},
                     {"Error signing hash", kInputFailure},
                     {"Error running RFEM analysis", "Error running RFEM analysis, please check all inputs, license and server"}});
                return py::object();
              })
      .method("_generate_job_content", "(self) -> _JobContent",
              [](const kit::Args& args) { return job_content(args[0]); })
      .method(
          "get_model", "(self, *, as_file: bool = False) -> Union[BytesIO, File]",
          [](const kit::Args& args) {
            auto [self, as_file] = args.take<2>();
            // The returned model is looked up as results.rfx, although it was sent as input.rfx.
            return member_or(self, "results.rfx", as_file, [] {
              kit::raise(name("ExecutionError"), "Could not find model within the result file");
            });
          },
          "The model as the actions of the last successful run left it: a BytesIO at its start, or a "
          "File with `as_file`.\n\n"
          ":raises ValueError: before a successful execute\n"
          ":raises ExecutionError: when the worker returned no model\n")
      .method(
          "get_result", "(self, load_case: int, *, as_file: bool = False) -> Union[BytesIO, File]",
          [](const kit::Args& args) {
            auto [self, load_case, as_file] = args.take<3>();
            // Load case 7 and load combination 7 both lead to summary_7.json; the name does not
            // tell which kind the number was.
            std::string number = kit::str(load_case);
            return member_or(self, "summary_" + number + ".json", as_file, [&] {
              kit::raise(PyExc_ValueError, "Could not find results for load case/combination " + number +
                                               ". Perform a 'WriteResultsAction' on the desired load cases to "
                                               "make it available here.");
            });
          },
          "The summary (JSON: nodal deformations in m, member internal forces in N and Nm) that a "
          "WriteResultsAction wrote for the load case or load combination numbered `load_case`: a "
          "BytesIO at its start, or a File with `as_file`.\n\n"
          ":raises ValueError: before a successful execute, or when no summary was written for it\n")
      .method(
          "_get_rfem_result_content", "(self) -> BytesIO",
          [](const kit::Args& args) { return result_archive(args[0]); },
          "The ZIP archive of the last successful run, decoded anew.")
      .method(
          "_get_file_from_zip", "(self, file_name: str, *, as_file: bool) -> Union[BytesIO, File]",
          [](const kit::Args& args) {
            auto [self, file_name, as_file] = args.take<3>();
            // Any Python value is accepted for `as_file` and judged by its truth.
            return file_from_zip(self, file_name, kit::truthy(as_file));
          },
          "The member `file_name` of the result archive; KeyError when there is none.")
      .build();
}

}  // namespace hadrel::external::rfem
