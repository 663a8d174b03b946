// GrasshopperAnalysis: a definition (.gh) and its input data trees sent as the
// job content of the worker queue "grasshopper"; the solve reply comes back.
#include "hadrel/external/grasshopper/grasshopper.hpp"

namespace hadrel::external::grasshopper {

// Binds a class that converts its input values in the constructor but reads the definition only
// when the job content is made. The trees kept in _input_trees link the two steps, so entries
// added to the input mapping after construction do not reach the job. get_output then takes one
// entry of the result content.
void define_grasshopper_analysis(const kit::Module& module) {
  kit::ClassBuilder(module, "GrasshopperAnalysis")
      .base(name("ExternalProgram"))
      .doc("Runs a Grasshopper definition on a worker.\n\n"
           "`script` is the definition (.gh) as a File; `input_parameters` maps the names of its Hops "
           "input parameters to their values. Each value is sent as a data tree: a mapping of branch "
           "names to lists gives one branch per entry, a list one branch of its items, a boolean one "
           "boolean item, and any other value one item holding its text.\n\n"
           "Example::\n\n"
           "    input_parameters = {\n"
           "        \"my_int\": 1,\n"
           "        \"my_bool\": True,\n"
           "        \"my_string\": \"test\",\n"
           "        \"my_list\": [1, 2, 3],\n"
           "        \"my_dict\": {\"{0;0;0}\": [1], \"{0;1;1}\": [1, 2, 3]},\n"
           "    }\n"
           "    script = File.from_path(Path(__file__).parent / \"definition.gh\")\n"
           "    analysis = GrasshopperAnalysis(script=script, input_parameters=input_parameters)\n"
           "    analysis.execute(timeout=60)  # seconds; choose what suits the definition\n"
           "    output = analysis.get_output()\n\n"
           ":raises ExecutionError: when the calculation fails on the worker; its message tells more\n")
      .method("__init__", "(self, *, script: File, input_parameters: Dict[str, Any] = None)",
              [](const kit::Args& args) {
                auto [self, script, input_parameters] = args.take<3>();
                kit::super(name("GrasshopperAnalysis"), self)
                    .attr("__init__")(py::arg("queue_name") = "grasshopper", py::arg("version") = 1);
                self.attr("script") = script;
                // None and an empty mapping both become a fresh dict, because the conversion calls
                // items() on what it gets; the job then carries an empty values list.
                py::object parameters =
                    kit::truthy(input_parameters) ? py::reinterpret_borrow<py::object>(input_parameters) : py::dict();
                // For {"a": {"{0;1;1}": [1, 2]}} the branch name gives [0, 1, 1], append joins
                // that to the key "0;1;1", and the items become {"data": "1"} and {"data": "2"},
                // as text. A plain list [1, 2] lands under "0" and keeps its integers.
                self.attr("_input_trees") = name("_convert_dict_to_gh_trees")(parameters);
                return py::object();
              })
      .method(
          "get_output", "(self) -> dict",
          [](const kit::Args& args) { return py::object(args[0].attr("_get_result_content")()["output"]); },
          "The worker's solve reply of the last successful run: a mapping with \"absolutetolerance\", "
          "\"angletolerance\", \"modelunits\", \"algo\", \"pointer\", \"cachesolve\", \"recursionlevel\", "
          "\"values\" (the output data trees), \"warnings\" and \"errors\".\n\n"
          ":raises ValueError: before a successful execute\n")
      .method("_generate_job_content", "(self) -> _JobContent",
              [](const kit::Args& args) {
                py::handle self = args[0];
                py::object script = self.attr("script").attr("getvalue_binary")();
                py::list values;
                // The job takes the inner dictionary with ParamName and InnerTree, not the
                // _DataTree object around it, in the order of the input mapping.
                for (py::handle tree : py::iter(self.attr("_input_trees"))) values.append(tree.attr("data"));
                // The definition's bytes travel as Base64 text in algo, so pointer stays None.
                return name("_JobContent")(py::arg("algo") = py::str(kit::b64encode(kit::bytes_view(script))),
                                           py::arg("pointer") = py::none(), py::arg("values") = values);
              })
      .build();
}

}  // namespace hadrel::external::grasshopper
