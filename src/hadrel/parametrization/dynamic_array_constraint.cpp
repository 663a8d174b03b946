// DynamicArrayConstraint: a constraint applied to every row of a dynamic array.
// Inside the wrapped expression "$row.<field>" reads the row being evaluated;
// every other target reads the form's parameters as usual.
#include <string>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

// {**params, "$row": row}: a plain shallow copy, so the form's own parameters
// never gain the "$row" key.
py::dict row_params(py::handle params, py::handle row) {
  py::dict copy;
  if (PyDict_Update(copy.ptr(), params.ptr()) != 0) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
    PyErr_Clear();
    kit::raise(PyExc_TypeError, "'" + std::string(Py_TYPE(params.ptr())->tp_name) + "' object is not a mapping");
  }
  copy["$row"] = row;
  return copy;
}

// One result of the operand per row; a value that is not a list of rows gives True.
py::object per_row(py::handle self, py::handle params) {
  static const kit::InternedName dynamic_array_name("_dynamic_array_name");
  static const kit::InternedName operand("_operand");
  py::object rows = read_path(params, dynamic_array_name.of(self));
  if (!is_list(rows)) return py::bool_(true);
  const OperandEvaluation evaluate_operand(operand.of(self));
  py::list results;
  for (py::handle row : rows) results.append(evaluate_operand(row_params(params, row)));
  return results;
}

}  // namespace

void define_dynamic_array_constraint(const kit::Module& module) {
  py::object cls = kit::ClassBuilder(module, "DynamicArrayConstraint")
      .doc("Applies a constraint to every row of a dynamic array, for the visibility of the fields in it.\n\n"
           "Targets written \"$row.\" followed by the name of one of the array's fields read that field in "
           "the row being evaluated; every other target reads the parameters of the form.")
      .method("__init__",
              "(self, dynamic_array_name: str, operand: Union[Lookup, BoolOperator, FunctionLookup])",
              [](const kit::Args& args) {
                auto [self, dynamic_array_name, operand] = args.take<3>();
                if (!is_instance(operand, kLookup) && !is_instance(operand, kBoolOperator) &&
                    !is_instance(operand, kFunctionLookup))
                  kit::raise(PyExc_NotImplementedError, "Can only invert Lookup, BoolOperator, FunctionLookup");
                self.attr("_dynamic_array_name") = dynamic_array_name;
                self.attr("_operand") = operand;
                return py::object();
              })
      .method("__repr__", "(self) -> str",
              [](const kit::Args& args) {
                return kit::text("DynamicArrayConstraint('" + kit::str(args[0].attr("_dynamic_array_name")) +
                                 "', ...)");
              })
      .method("_evaluate",
              "(self, params: Munch) -> Union[list[bool], list[int], list[float], bool, int, float]",
              evaluation_body(per_row))
      .build();
  register_own_member(cls, "_evaluate", Own::Evaluate, per_row);
}

}  // namespace hadrel::parametrization
