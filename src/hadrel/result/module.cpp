// hadrel.result: loading binds the names it takes from other modules, then
// makes the module's declarations in order. It does no input or output, and
// loads neither the views module nor the form module.
#include "hadrel/result/result.hpp"

namespace hadrel::result {
namespace {

// Sets up the module: its borrowed names, the helpers its classes share and the order in which
// they are defined. These two functions of other modules are kept by module and attribute name and
// fetched with get() where they are used. The other borrowed names are bound as attributes of this
// module by import_names, and name() reads them back from there.
const kit::ModuleName kSerializeParams("hadrel.parametrization", "_serialize_params");
const kit::ModuleName kRegisterButtonResultType("hadrel.core", "_register_button_result_type");

void import_names(const kit::Module& module) {
  // The modules become attributes too, which is how `name("zipfile")` finds its module.
  for (const char* standard : {"re", "warnings", "typing", "zipfile"})
    module.add(standard, py::module_::import(standard));
  module.import_from("abc", {"abstractmethod"});
  module.import_from("io", {"BytesIO", "StringIO"});
  module.import_from("hadrel.platform_api", {"API", "ChatConversation"});
  module.import_from("hadrel.core", {"File", "_Result", "_SerializableObject"});
  module.add("Munch", kit::import_quietly("munch").attr("Munch"));
}

}  // namespace

// Finds only what is already bound, so a definition that asks for a name while it runs must come
// after the one that adds it.
py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

py::object serialize_params(py::handle params) {
  return kSerializeParams.get()(params);
}

// Returns an unfinished builder: the caller adds its methods and calls build(). `type` becomes the
// class attribute `_type`, under which the kinds write their JSON.
kit::ClassBuilder button_result_class(const kit::Module& module, const char* class_name, const char* type,
                                      const char* doc) {
  kit::ClassBuilder builder(module, class_name);
  builder.base(name("_ButtonResult")).doc(doc).attr("_type", py::str(type));
  return builder;
}

py::object register_button_result(py::object cls) {
  kRegisterButtonResultType.get()(cls);
  return cls;
}

}  // namespace hadrel::result

KIT_MODULE(result, m) {
  using namespace hadrel::result;
  kit::Module module(m);
  m.doc() = "What the methods behind an app's buttons return: new parameter values, downloads, optimization "
            "tables and chat answers.";
  // Comes first because the definitions below take base classes such as `_Result` through name().
  import_names(module);
  module.export_all(
      {"DownloadResult", "OptimizationResult", "OptimizationResultElement", "SetParamsResult", "ChatResult"});
  // Goes ahead of the other kinds, since button_result_class looks up `_ButtonResult` as their
  // base.
  define_button_result(module);
  define_set_params_result(module);
  define_download_result(module);
  define_optimization_result(module);
  define_legacy_result(module);
  // May follow the download result, which looks this function up when it serializes, not when it
  // is defined.
  define_safe_file_name(module);
  define_chat_result(module);
}
