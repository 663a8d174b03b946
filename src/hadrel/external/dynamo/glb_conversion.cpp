// convert_geometry_to_glb: the geometry file of a run (JSON with base64
// buffers per render package) as one binary glTF scene made by trimesh.
// Buffers are decoded and triangles grouped by colour in typed C++ straight
// into numpy arrays; trimesh builds the meshes, paths and point clouds and
// writes the GLB.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "hadrel/external/dynamo/dynamo.hpp"
#include "hadrel/external/dynamo/geometry_buffers.hpp"

namespace hadrel::external::dynamo {
namespace {

const kit::ModuleName kNumpyZeros("numpy", "zeros");

const kit::ModuleName kScene("trimesh", "Scene"), kMesh("trimesh", "Trimesh"),
    kTextureVisuals("trimesh.visual", "TextureVisuals"), kPbrMaterial("trimesh.visual.material", "PBRMaterial"),
    kVertexToFaceColor("trimesh.visual.color", "vertex_to_face_color"), kLine("trimesh.path.entities", "Line"),
    kPath("trimesh.path", "Path3D"), kPointCloud("trimesh.points", "PointCloud"),
    kExportGlb("trimesh.exchange.gltf", "export_glb");
const kit::ModuleName kDecodeBase64("binascii", "a2b_base64"), kUnpackError("struct", "error");

// The trimesh calls of one conversion, looked up when it starts.
struct Trimesh {
  py::object scene = kScene.get();
  py::object mesh = kMesh.get();
  py::object texture_visuals = kTextureVisuals.get();
  py::object pbr_material = kPbrMaterial.get();
  py::object vertex_to_face_color = kVertexToFaceColor.get();
  py::object line = kLine.get();
  py::object path = kPath.get();
  py::object point_cloud = kPointCloud.get();
  py::object export_glb = kExportGlb.get();
};

py::ssize_t size(std::size_t count) { return static_cast<py::ssize_t>(count); }

// The bytes of one buffer. The standard library's decoder skips characters
// outside the alphabet and refuses bad padding and text that is not ASCII.
py::bytes buffer_bytes(py::handle text) { return kDecodeBase64.get()(text); }

// A typed decoding step, its length fault raised as the number decoder's error.
template <class Decode>
auto unpacked(Decode&& decode) {
  try {
    return decode();
  } catch (const BufferLengthError& error) {
    kit::raise(kUnpackError.get(), error.what());
  }
}

// One decoded buffer: an array of `rows` rows, each of as many values as the buffer gives a vertex
// (x, y, z of vertices and normals) or a colour (red, green, blue, alpha).
struct Decoded {
  py::object array;
  std::size_t rows;
};

template <class T>
Decoded decoded_rows(py::handle text, py::ssize_t width, std::size_t (*rows_in)(std::string_view),
                     void (*unpack)(std::string_view, T*)) {
  py::bytes bytes = buffer_bytes(text);
  const std::string_view view = kit::bytes_view(bytes);
  const std::size_t rows = unpacked([&] { return rows_in(view); });
  return {kit::filled_array<T>({size(rows), width}, [&](T* out) { unpack(view, out); }), rows};
}

Decoded vertex_rows(py::handle text) { return decoded_rows<double>(text, 3, vertex_count, unpack_vertices); }

Decoded color_rows(py::handle text) { return decoded_rows<std::uint8_t>(text, 4, group_count, unpack_colors); }

std::vector<std::uint32_t> counts(py::handle text) {
  py::bytes bytes = buffer_bytes(text);
  return unpacked([&] { return unpack_counts(kit::bytes_view(bytes)); });
}

// Faces [0, 1, 2], [3, 4, 5], ...
py::object consecutive_faces(std::size_t faces) {
  return kit::filled_array<std::int64_t>({size(faces), 3},
                                         [&](std::int64_t* out) { std::iota(out, out + faces * 3, std::int64_t{0}); });
}

// Rows 0 .. count-1: the array itself, or a view of its first rows.
py::object first_rows(const Decoded& rows, std::size_t count) {
  if (count == rows.rows) return rows.array;
  return rows.array[py::slice(0, size(count), 1)];
}

py::object gathered(const ColorGroup& group, const Decoded& rows) {
  return kit::filled_array<double>({size(group.faces.size() * 3), 3}, [&](double* out) {
    gather_corners(group, kit::ArrayElements<const double>(rows.array).data(), out);
  });
}

// The faces grouped by the colour that trimesh gives each, from the colours of their corners.
std::vector<ColorGroup> face_color_groups(const Trimesh& trimesh, const Decoded& vertex_colors, std::size_t faces) {
  py::object face_colors =
      kit::as_array<std::uint8_t>(trimesh.vertex_to_face_color(vertex_colors.array, consecutive_faces(faces)));
  const kit::ArrayElements<const std::uint8_t> channels(face_colors);
  if (channels.size() != faces * 4)
    kit::raise(PyExc_RuntimeError, "trimesh gave face colours that are not one RGBA row per face");
  return group_faces_by_color(channels.data(), faces);
}

py::object material(const Trimesh& trimesh, const Rgba& color) {
  py::list factor;
  for (std::uint8_t channel : color) factor.append(channel / 255.0);
  return trimesh.pbr_material(py::arg("alphaMode") = color[3] < 255 ? "BLEND" : "OPAQUE",
                              py::arg("doubleSided") = true, py::arg("baseColorFactor") = factor);
}

// The triangles of one render package: one mesh per distinct face colour,
// with the corners of its faces copied face by face.
void add_meshes(const Trimesh& trimesh, py::handle scene, py::handle package) {
  Decoded vertices = vertex_rows(package["TriangleVertices"]);
  if (vertices.rows == 0) return;
  Decoded normals = vertex_rows(package["TriangleNormals"]);
  Decoded vertex_colors = color_rows(package["TriangleVertexColors"]);
  const std::size_t faces = vertices.rows / 3;
  for (const ColorGroup& group : face_color_groups(trimesh, vertex_colors, faces)) {
    if (!holds_corners(group, normals.rows)) kit::raise(PyExc_IndexError, "list index out of range");
    const std::size_t corners = group.faces.size() * 3;
    // A colour that has every face takes the decoded rows as they are.
    const bool whole = group.faces.size() == faces;
    py::object visual = trimesh.texture_visuals(py::arg("material") = material(trimesh, group.color));
    visual.attr("uv") = kNumpyZeros.get()(py::make_tuple(corners, 2));
    scene.attr("add_geometry")(trimesh.mesh(
        py::arg("vertices") = whole ? first_rows(vertices, corners) : gathered(group, vertices),
        py::arg("faces") = consecutive_faces(group.faces.size()),
        py::arg("vertex_normals") = whole ? first_rows(normals, corners) : gathered(group, normals),
        py::arg("visual") = visual));
  }
}

// The line strips of one render package as one path, each strip coloured by its first vertex.
void add_path(const Trimesh& trimesh, py::handle scene, py::handle package) {
  Decoded vertices = vertex_rows(package["LineStripVertices"]);
  if (vertices.rows == 0) return;
  Decoded vertex_colors = color_rows(package["LineStripColors"]);
  const std::vector<std::uint32_t> strip_counts = counts(package["LineStripCounts"]);
  std::vector<Strip> strips;
  try {
    strips = plan_strips(strip_counts, vertices.rows, vertex_colors.rows);
  } catch (const StripOverrunError& error) {
    kit::raise(PyExc_ValueError, error.what());
  } catch (const StripColorError& error) {
    kit::raise(PyExc_IndexError, error.what());
  }
  py::object entity_colors = kit::filled_array<std::uint8_t>({size(strips.size()), 4}, [&](std::uint8_t* out) {
    const kit::ArrayElements<const std::uint8_t> colors(vertex_colors.array);
    for (const Strip& strip : strips) out = std::copy_n(colors.data() + strip.first * 4, 4, out);
  });
  py::list entities;
  for (const Strip& strip : strips) {
    py::object points = kit::filled_array<std::int64_t>({size(strip.count)}, [&](std::int64_t* out) {
      std::iota(out, out + strip.count, static_cast<std::int64_t>(strip.first));
    });
    entities.append(trimesh.line(py::arg("points") = points));
  }
  py::dict arguments;
  arguments["entities"] = entities;
  arguments["vertices"] = vertices.array;
  arguments["colors"] = entity_colors;
  // trimesh's clean-up of a path fails when it has no entity to measure.
  if (strips.empty()) arguments["process"] = false;
  scene.attr("add_geometry")(trimesh.path(**arguments));
}

void add_points(const Trimesh& trimesh, py::handle scene, py::handle package) {
  Decoded points = vertex_rows(package["PointVertices"]);
  if (points.rows == 0) return;
  Decoded colors = color_rows(package["PointVertexColors"]);
  scene.attr("add_geometry")(
      trimesh.point_cloud(py::arg("vertices") = points.array, py::arg("colors") = colors.array));
}

py::object convert(py::handle file, py::handle filter) {
  const Trimesh trimesh;
  py::object scene = trimesh.scene();
  py::object nodes = kJsonLoads.get()(file.attr("getvalue_binary")());
  py::object wanted = filter.is_none() ? py::object() : py::object(py::set(py::reinterpret_borrow<py::object>(filter)));
  const bool filtering = wanted && py::len(wanted) > 0;
  for (py::handle node : py::iter(nodes)) {
    if (filtering) {
      py::object id = py::object(node["Id"]).attr("replace")("-", "");
      const int kept = PySet_Contains(wanted.ptr(), id.ptr());
      if (kept < 0) throw py::error_already_set();
      if (kept == 0) continue;
    }
    for (py::handle package : py::iter(node["GeometryEntries"])) {
      add_meshes(trimesh, scene, package);
      add_path(trimesh, scene, package);
      add_points(trimesh, scene, package);
    }
  }
  py::object glb_file = name("File")();
  py::object glb = trimesh.export_glb(scene);
  kit::with(glb_file.attr("open_binary")(), [&](py::handle stream) { stream.attr("write")(glb); });
  return glb_file;
}

}  // namespace

void define_glb_conversion(const kit::Module& module) {
  module.def(
      "convert_geometry_to_glb", "(file: File, filter: List[str] = None) -> File",
      [](const kit::Args& args) {
        auto [file, filter] = args.take<2>();
        // trimesh's log output is dropped while it works, and let through again however the conversion ends.
        py::object logger = name("trimesh_logger");
        logger.attr("disabled") = true;
        try {
          py::object glb_file = convert(file, filter);
          logger.attr("disabled") = false;
          return glb_file;
        } catch (kit::ThreadExit&) {
          throw;
        } catch (...) {
          logger.attr("disabled") = false;
          throw;
        }
      },
      "The geometry file of a Dynamo run (JSON) as a binary glTF (GLB) File that a GeometryResult "
      "shows directly.\n\n"
      "`filter` keeps only the nodes with these ids (as DynamoFile.get_node_id gives them); None or "
      "an empty list keeps every node.\n\n"
      "Example::\n\n"
      "    geometry = analysis.get_output_file(\"geometry.json\", as_file=True)\n"
      "    glb = convert_geometry_to_glb(geometry, filter=[graph.get_node_id(\"Slab\")])\n"
      "    return GeometryResult(glb)\n\n"
      ":raises ValueError: when a line strip takes more vertices than its render package has\n");
}

}  // namespace hadrel::external::dynamo
