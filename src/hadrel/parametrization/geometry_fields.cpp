// The geometry-selection fields: their value is the identifier of one or
// several objects selected in a geometry or IFC view of the app.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// Defines an abstract geometry field and its single and multiple selection kinds, whose
// distinguishing argument is the view they are tied to. Construction keeps the view name as a
// private attribute; it is compared with the controller's view methods only later, when a
// definition entry is requested and those methods are passed in. The multiple kind takes part at
// both moments: it checks its two selection bounds after the base constructor has run, and adds
// them to the entry that the base builds. Evaluation per request is left to the default body.
const char* const kGeometryParametersDoc =
    "ui_name: label shown in the interface.\n"
    "name: position of the parameter in the stored params.\n"
    "default: value filled in as the default selection.\n"
    "visible: whether the field is shown; may depend on other fields.\n"
    "flex: width of the field in the form, 0 to 100.\n"
    "description: tooltip text shown on hover, at most 200 characters.\n"
    "view: name of the controller's view method to which the field is connected; None connects it to the "
    "first GeometryView or IFCView of the controller.";

// Shared by the base and the multiple kind, so both accept the same call. The trailing **__ lets
// callers pass further keywords, which neither body reads.
const char* const kGeometryEntryParameters =
    "(self, name: str, *, view_methods: Optional[OrderedDict] = None, **__: Any) -> dict";

const kit::InternedName view_attribute("_view");

// A form that names a view the controller lacks fails when its definition is made.
py::object validate_view(const kit::Args& args) {
  auto [self, path, view_methods] = args.take<3>();
  py::object view = view_attribute.of(self);
  // A view of None or an empty name passes unchecked, since no particular view was asked for.
  if (!kit::truthy(view)) return py::object();
  // Membership in an OrderedDict tests its keys, so the name must equal a key exactly. A result of
  // -1 means a Python error is already pending and must be thrown before the result is read as yes
  // or no.
  int found = PySequence_Contains(view_methods.ptr(), view.ptr());
  if (found < 0) throw py::error_already_set();
  if (found) return py::object();
  kit::raise(PyExc_ValueError, "View method " + kit::repr(view) + " is defined in " +
                                   kit::str(py::type::of(self).attr("__name__")) + " " + kit::repr(path) +
                                   ", but could not be found in controller.");
}

py::object geometry_field_entry(const kit::Args& args) {
  static const kit::Keys shape{HADREL_ENTRY_HEAD, {"default"}, {"flex"}, {"view"}, HADREL_ENTRY_TAIL};
  auto [self, path, view_methods] = args.take<3>();
  // The check goes through the attribute, so a subclass may replace _validate. Without view
  // methods there is nothing to compare with, and the entry is made unchecked.
  if (!view_methods.is_none()) self.attr("_validate")(path, py::arg("view_methods") = view_methods);
  return shape(self, path);
}

const char* const kMultiSelectSignature =
    "(self, ui_name: str, *, name: str = None, default: list[str] = None, visible: VisibleType = True, "
    "flex: int = None, description: str = None, view: str = None, min_select: int = 1, max_select: int = None)";

// The selection bounds are checked after the field base's own checks.
kit::Body multi_select_constructor() {
  kit::Body construct = kit::constructor(
      kModuleName, "_GeometryField",
      {kMultiSelectSignature, {{"min_select", kit::Keep::Private}, {"max_select", kit::Keep::Private}},
       kit::Keep::Base});
  // The base constructor is captured by value because this body is called long after
  // multi_select_constructor has returned.
  return [construct](const kit::Args& args) {
    construct(args);
    // Positions follow kMultiSelectSignature with self at 0: ui_name is 1, view is 7, and the two
    // bounds come last at 8 and 9. Changing the signature means changing these indexes.
    py::handle min_select = args[8], max_select = args[9];
    if (less(min_select, py::int_(1))) kit::raise(PyExc_ValueError, "min_select must be >= 1");
    // Equal bounds are accepted and ask for an exact number: 2 and 2 passes, 3 and 2 raises. A
    // maximum of None skips the comparison.
    if (!max_select.is_none() && less(max_select, min_select))
      kit::raise(PyExc_ValueError, "max_select must be >= min_select");
    return py::object();
  };
}

py::object multi_select_entry(const kit::Args& args) {
  static const kit::InternedName min_select("min_select"), max_select("max_select"),
      min_select_attribute("_min_select"), max_select_attribute("_max_select");
  auto [self, path, view_methods] = args.take<3>();
  // The class is named explicitly rather than taken from self; otherwise a subclass instance would
  // resolve super() to this same method and recurse without end.
  py::object base_entry = kit::super(name("GeometryMultiSelectField"), self)
                              .attr("_generate_entity_type")(path, py::arg("view_methods") = view_methods);
  // The bounds go into a fresh dict, so the mapping returned by the base method is left unchanged.
  py::dict entry;
  entry.attr("update")(base_entry);
  kit::set_item(entry, min_select, min_select_attribute.of(self));
  kit::set_item(entry, max_select, max_select_attribute.of(self));
  return std::move(entry);
}

}  // namespace

// Field must already be in the module, and _GeometryField must be built before the two concrete
// classes, because each base is read from the module at once.
void define_geometry_select_fields(const kit::Module& module) {
  kit::ClassBuilder(module, "_GeometryField")
      .base(module.module().attr("Field"))
      .abc()
      .doc("Base class of the fields whose value is selected in a geometry or IFC view.")
      .init("Field",
            {"(self, ui_name: str, *, name: str = None, default: Union[str, list[str]] = None, "
             "visible: VisibleType = True, flex: int = None, description: str = None, view: str = None)",
             {{"view", kit::Keep::Private}}, kit::Keep::Base, nullptr, kGeometryParametersDoc})
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type of selection field that the front end requires.", "(self) -> str")
      .method("_validate", "(self, name: str, *, view_methods: OrderedDict) -> None", validate_view,
              "Checks that the connected view, when one is named, is among the controller's view methods.")
      .method("_generate_entity_type", kGeometryEntryParameters, geometry_field_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict", default_evaluation)
      .build();

  kit::ClassBuilder(module, "GeometrySelectField")
      .base(module.module().attr("_GeometryField"))
      .doc("Lets the user select one geometry object in a view. Its parameter holds the object's identifying "
           "text, or None when nothing is selected.")
      .attr("_type", py::str("geometry_select"))
      .build();

  // The bounds are declared here and not on the base, so this class needs its own __init__ and its
  // own entry method; _validate and _generate are inherited.
  kit::ClassBuilder(module, "GeometryMultiSelectField")
      .base(module.module().attr("_GeometryField"))
      .doc("Lets the user select several geometry objects in a view. Its parameter holds the list of the "
           "objects' identifying texts.")
      .attr("_type", py::str("geometry_multi_select"))
      .method("__init__", kMultiSelectSignature, multi_select_constructor(),
              (std::string(kGeometryParametersDoc) +
               "\nmin_select: minimum number of objects that the user must select.\n"
               "max_select: maximum number of objects that the user may select; None sets no maximum.")
                  .c_str())
      .method("_generate_entity_type", kGeometryEntryParameters, multi_select_entry)
      .build();
}

}  // namespace hadrel::parametrization
