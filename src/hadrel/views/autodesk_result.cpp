// The Autodesk viewer result: a generated web page that loads a file version
// of Autodesk cloud storage into Autodesk's browser-side viewer. To the
// platform it is a web result whose page is uploaded at each serialization.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Where the page loads the viewer's style sheet and script from.
constexpr char kViewerAssets[] = "https://developer.api.autodesk.com/";

// These read the attributes that __init__ writes through plain string names, so the two spellings
// have to stay the same.
const kit::InternedName kAutodeskFile("_autodesk_file"), kAccessToken("_access_token");

// The version URN's UTF-8 bytes in URL-safe base64, without padding.
std::string encoded_urn(py::handle urn) {
  // The encoded bytes stay in a local because bytes_view only looks into them; they must outlive
  // the b64encode call. Text that UTF-8 cannot hold, such as a lone surrogate, raises here.
  py::object utf8 = urn.attr("encode")("utf-8");
  // Base64 fills its last group of four with "=": "ab" gives "YWI=", which the loop below cuts to
  // "YWI".
  std::string encoded = kit::b64encode(kit::bytes_view(utf8));
  while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
  for (char& c : encoded) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  // What is left is letters, digits, "-" and "_", so the text can stand between the single quotes
  // of the page's documentId without further escaping.
  return encoded;
}

// The token as a JSON string literal that cannot end the script element or
// open markup: "<", ">" and "&" are written as \u escapes.
std::string script_literal(py::handle token) {
  // The JSON text brings its own double quotes, which is why viewer_page inserts it without any.
  std::string json = kit::json_dumps(token);
  std::string literal;
  literal.reserve(json.size());
  for (char c : json) {
    if (c == '<') literal += "\\u003c";
    else if (c == '>') literal += "\\u003e";
    else if (c == '&') literal += "\\u0026";
    else literal += c;
  }
  return literal;
}

// Both arguments go into the script as they are, so the caller must prepare them: `token_literal`
// as a complete JavaScript literal from script_literal, `urn` as the bare output of encoded_urn,
// to which the page adds the quotes and the "urn:" prefix.
std::string viewer_page(const std::string& token_literal, const std::string& urn) {
  // The style sheet and the script share this one prefix, so a change of viewer version here moves
  // both together.
  const std::string assets = std::string(kViewerAssets) + "modelderivative/v2/viewers/7.*/";
  // The page is a chain of raw string literals, and each ends at the first closing parenthesis
  // that is directly followed by a double quote. New page text must avoid that pair, for instance
  // by using single quotes in script calls.
  return R"(<!DOCTYPE html>
<html>
<head>
  <meta charset="utf-8">
  <title>Autodesk Viewer</title>
  <link rel="stylesheet" type="text/css" href=")" + assets + R"(style.min.css">
  <script src=")" + assets + R"(viewer3D.min.js"></script>
  <style>
    body { margin: 0; }
    #autodeskViewerDiv { width: 100%; height: 100%; position: absolute; }
  </style>
</head>
<body>
  <div id="autodeskViewerDiv"></div>
  <script>
    const accessToken = )" + token_literal + R"(;
    const documentId = 'urn:)" + urn + R"(';

    const ERROR_MESSAGES = {
      1: "Unknown failure occurred",
      2: "Bad data - corrupted or malformed file",
      3: "Network failure - check internet connection",
      4: "Access denied - check permissions",
      5: "File not found - incorrect URN or deleted file",
      6: "Server error - try again later",
      7: "Network error - unexpected response",
      8: "WebGL not supported - update browser",
      9: "No viewable content in document",
      10: "WebGL disabled - enable in browser settings",
      11: "Empty model - no geometry found",
      12: "Collaboration server error",
    };

    // Replaces the viewer with the error; the texts are set as text, never as markup.
    function showError(code, msg = '') {
      const container = document.getElementById('autodeskViewerDiv');
      const block = document.createElement('div');
      block.style.padding = '20px';
      block.style.fontFamily = 'monospace';
      block.appendChild(document.createTextNode('Error ' + code + ': ' + (ERROR_MESSAGES[code] || 'Unknown error')));
      if (msg) {
        block.appendChild(document.createElement('br'));
        block.appendChild(document.createTextNode('Details: ' + msg));
      }
      container.replaceChildren(block);
    }

    console.log('Viewer script loaded:', typeof Autodesk);
    console.log('Document ID:', documentId.substring(0, 40) + '…');
    console.log('Token length:', accessToken.length, 'chars');

    Autodesk.Viewing.Initializer({ env: 'AutodeskProduction', accessToken: accessToken }, function () {
      Autodesk.Viewing.Document.load(documentId, onDocumentLoadSuccess, onDocumentLoadFailure);
    });

    function onDocumentLoadSuccess(doc) {
      const geometry = doc.getRoot().getDefaultGeometry();
      const viewer = new Autodesk.Viewing.GuiViewer3D(document.getElementById('autodeskViewerDiv'));
      viewer.start();
      viewer.loadDocumentNode(doc, geometry, { keepCurrentModels: true })
        .then(function () { console.log('Model loaded'); })
        .catch(function (error) {
          console.error('loadDocumentNode error:', error);
          showError(1, error && error.message);
        });
    }

    function onDocumentLoadFailure(code, msg) {
      console.error('Document load failure:', code, msg);
      showError(code, msg);
    }
  </script>
</body>
</html>
)";
}

}  // namespace

// Adds the members to a builder that the caller owns; the class is not built here.
void autodesk_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, autodesk_file: Union[AutodeskFile, str], *, access_token: str)",
              [](const kit::Args& args) {
                auto [self, autodesk_file, access_token] = args.take<3>();
                init_view_result("AutodeskResult", self);
                // Neither argument is checked or resolved at construction. An unusable file or
                // token first shows when _sub_results is read.
                self.attr("_autodesk_file") = autodesk_file;
                self.attr("_access_token") = access_token;
                return py::object();
              },
              "autodesk_file: the file (the value of an Autodesk-file field), or the URN of a file version.\n"
              "access_token: an Autodesk Platform Services token that may read the file; the page hands it to "
              "the viewer in the user's browser.")
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object file = kAutodeskFile.of(self), token = kAccessToken.of(self);
            // An AutodeskFile is asked for its latest version at each access, so the same result
            // can show a newer version later. Any other value is taken as the URN itself, and
            // encoded_urn fails if it has no encode method.
            py::object urn = py::isinstance(file, name("AutodeskFile"))
                                 ? py::object(file.attr("get_latest_version")(token).attr("urn"))
                                 : file;
            std::string urn_text = encoded_urn(urn);
            // The token is written into the page text, so a page keeps the token it was built
            // with.
            std::string page = viewer_page(script_literal(token), urn_text);
            // The page holds a non-ASCII character in one of its log lines; py::str decodes the
            // C++ text as UTF-8, so it arrives intact.
            py::object html = name("File").attr("from_data")(py::str(page));
            return list_of({name("_WebSubResult")(py::arg("html") = html)});
          },
          nullptr, "The web sub-result of the viewer page, built anew on every access.",
          "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
