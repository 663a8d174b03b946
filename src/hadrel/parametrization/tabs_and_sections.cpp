// Tab and Section: the lighter layout groups. Tabs divide a form, page or step;
// sections group fields into blocks shown expanded or collapsed.
#include <memory>

#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/attr_group.hpp"
#include "hadrel/parametrization/field_kind.hpp"
#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

// A kind of member that a container refuses, and how the refusal reads.
struct RefusedMember {
  // Held by reference, so the ModuleName it is bound to must outlive the entry. kTabClass and
  // kSectionClass, at namespace scope, do.
  const kit::ModuleName& kind;
  const char* what;  // "a Page/Step"
};

// These are set up at static initialization, before define_tab_and_section has built the two
// classes, so they carry names and not class objects.
const kit::ModuleName kTabClass(kModuleName, "Tab"), kSectionClass(kModuleName, "Section");
const RefusedMember kPageOrStep{kPage, "a Page/Step"};
const RefusedMember kTab{kTabClass, "a Tab"};
const RefusedMember kSection{kSectionClass, "a Section"};

// Raises for the first member, in member order, of a refused kind; the kinds
// are tested in the order given.
void check_members(py::handle container, py::handle path, const char* container_kind,
                   std::initializer_list<const RefusedMember*> refused) {
  // The outer loop runs over members, so the member that comes first decides the error, whatever
  // the position of its kind in the refused list. A Tab member "t" in a section gives "Not allowed
  // to add a Tab as attribute of a Section", followed by the path of "t" in brackets.
  for (const Member& member : public_members(container))
    for (const RefusedMember* kind : refused)
      if (is_instance(member.field, kind->kind))
        kit::raise(PyExc_TypeError, std::string("Not allowed to add ") + kind->what + " as attribute of " +
                                        container_kind + " ('" + kit::str(member_path(path, member.key)) + "')");
}

}  // namespace

// Both classes take _Group from the module as their base while they are being built, so _Group
// must have been defined there first.
void define_tab_and_section(const kit::Module& module) {
  kit::ClassBuilder(module, "Tab")
      .base(module.module().attr("_Group"))
      .doc("A tab of the form.")
      .attr("_type", py::str("tab"))
      .init("_Group",
            {"(self, title: str, *, description: str = None, visible: " HADREL_GROUP_VISIBILITY " = True)", {},
             kit::Keep::Base, nullptr,
             "title: title shown in the interface.\n"
             "description: tooltip shown on hover, at most 200 characters.\n"
             "visible: visibility of the tab; a constraint or callback when it depends on other input fields."})
      .method("_validate", "(self, name: str, **__: Any) -> None",
              [](const kit::Args& args) {
                // Sections are not in this list, so a tab may hold them. Pages, steps and further
                // tabs are refused. args[1] is the name the tab was given, which starts the path
                // in the message.
                check_members(args[0], args[1], "a Tab", {&kPageOrStep, &kTab});
                return py::object();
              })
      .build();

  // _generate_entity_type needs the finished Section class, which does not exist until build()
  // returns. The lambda therefore captures a shared holder that is still empty and is filled by
  // the assignment. Capturing the class object itself would copy an empty handle.
  auto section = std::make_shared<py::object>();
  *section =
      kit::ClassBuilder(module, "Section")
          .base(module.module().attr("_Group"))
          .doc("A collapsible section of the form.")
          .attr("_type", py::str("section"))
          .init("_Group",
                {"(self, title: str, *, description: str = None, initially_expanded: Optional[bool] = None, "
                 "visible: " HADREL_GROUP_VISIBILITY " = True)",
                 {{"initially_expanded", kit::Keep::Private}}, kit::Keep::Base, nullptr,
                 "title: title shown in the interface.\n"
                 "description: tooltip shown on hover, at most 200 characters.\n"
                 "initially_expanded: whether the section is expanded when the editor is entered; None: the "
                 "section sets no expansion of its own.\n"
                 "visible: visibility of the section; a constraint or callback when it depends on other input "
                 "fields."})
          .method("_validate", "(self, name: str, **__: Any) -> None",
                  [](const kit::Args& args) {
                    // Adds Section to what a tab refuses, so sections cannot be nested directly in
                    // each other.
                    check_members(args[0], args[1], "a Section", {&kPageOrStep, &kTab, &kSection});
                    return py::object();
                  })
          .method("_generate_entity_type", HADREL_ELEMENT_DEFINITION,
                  [section](const kit::Args& args) {
                    // The first name is the key in the generated entry. The second, with the
                    // underscore, is the attribute the constructor keeps privately.
                    static const kit::InternedName initially_expanded_key("initially_expanded"),
                        initially_expanded_setting("_initially_expanded");
                    auto [self, path, view_methods, settings] = args.take<4>();
                    // The super call names Section itself and not the type of self. With the type
                    // of self, a subclass would resolve to this same method again and recurse
                    // without end.
                    py::object entry = element_definition(kit::super(*section, self), path, view_methods, settings);
                    py::object initially_expanded = setting(self, initially_expanded_setting);
                    // The key is written even when the value is None. The test below is for None
                    // and not for truth, so initially_expanded=False also switches the settings to
                    // per-section, while None leaves them alone. The settings object belongs to
                    // the caller and is changed in place, and an empty or None one is skipped.
                    kit::set_item(entry, initially_expanded_key, initially_expanded);
                    // A section that chooses its own state makes expansion a per-section matter.
                    if (kit::truthy(settings) && !initially_expanded.is_none())
                      settings.attr("section_expansion_setting") = py::str("local-per-section");
                    return entry;
                  })
          .build();
}

}  // namespace hadrel::parametrization
