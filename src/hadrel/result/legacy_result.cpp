// HadrelResult: the combined result of older apps' buttons, whose JSON merges
// that of the optimization, set-params and download results it holds.
#include "hadrel/result/result.hpp"

namespace hadrel::result {

// Defines HadrelResult, which holds up to three results and serializes them into one dict. The
// constructor folds the older and newer argument names into one attribute each, so `_serialize`
// deals with a single name per kind. It derives from `_SerializableObject`, not from
// `_ButtonResult`, and has no `_type` of its own: the keys come from the results it holds.
void define_legacy_result(const kit::Module& module) {
  kit::ClassBuilder(module, "HadrelResult")
      .base(name("_SerializableObject"))
      .doc("The combined result of a button method: an optimization, a set-params and a download result, each "
           "optional. `optimisation_result` and `set_parameters_result` are the older names of "
           "`optimization_result` and `set_params_result`, which win when both are given.")
      .method("__init__",
              "(self, optimisation_result: OptimizationResult = None, set_parameters_result: SetParamsResult = None, "
              "download_result: DownloadResult = None, *, optimization_result: OptimizationResult = None, "
              "set_params_result: SetParamsResult = None)",
              [](const kit::Args& args) {
                auto [self, optimisation, set_parameters, download, optimization, set_params] = args.take<6>();
                // The newer name wins if its value tests true; otherwise the older one is stored,
                // which is None when neither was given.
                self.attr("_optimization_result") = kit::truthy(optimization) ? optimization : optimisation;
                self.attr("_set_params_result") = kit::truthy(set_params) ? set_params : set_parameters;
                self.attr("_download_result") = download;
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::dict merged;
            for (const char* held : {"_optimization_result", "_set_params_result", "_download_result"}) {
              py::object result = args[0].attr(held);
              // Absent results add no key: with only a download held the JSON is {"download":
              // ...}, with nothing held it is {}. As update overwrites, a later result would win
              // over an earlier one with the same key.
              if (!result.is_none()) merged.attr("update")(result.attr("_serialize")());
            }
            return merged;
          },
          "The JSON of the held results merged, in the order optimization, set-params, download.")
      .build();
}

}  // namespace hadrel::result
