"""What the methods behind an app's buttons return: new parameter values, downloads, optimization tables and chat answers."""

from abc import ABC, abstractmethod
from hadrel.core import File, _Result, _SerializableObject
from hadrel.platform_api import ChatConversation, _API
from hadrel.views import ImageResult
from io import BytesIO, StringIO
from typing import Any, ClassVar, Dict, Iterable, Mapping, Optional, Sequence, Union

__all__ = ['DownloadResult', 'OptimizationResult', 'OptimizationResultElement', 'SetParamsResult', 'ChatResult']

class _ButtonResult(_Result, ABC):
    """The result of a button method; its JSON is {_type: payload}."""
    @abstractmethod
    def _serialize(self) -> Dict[str, Any]:
        """The result's JSON."""

class SetParamsResult(_ButtonResult):
    """The result of a set-params button: new values for fields of the form, nested as the form's parameters are, e.g. {"tab_1": {"section_1": {"numberfield_1": 1234}}}. Fields left out keep their values; a field is cleared with its kind's empty value (None for a number field)."""
    _type: ClassVar[str]
    def __init__(self, params: Mapping[str, Any]) -> None: ...
    def get(self, key: str) -> Any:
        """The value under a top-level key of the params; KeyError when there is none."""
    def _serialize(self) -> Dict[str, Any]:
        """{"set_params": {"parameters": the params in their stored JSON form}}."""
    @staticmethod
    def _deserialize(data: Mapping[str, Any], *, api: _API, workspace_id: int) -> Any:
        """The stored parameters, as stored."""

SetParametersResult = SetParamsResult

class DownloadResult(_ButtonResult):
    """The result of a download button: one file, or several files packed into a ZIP archive, offered under `file_name`."""
    _type: ClassVar[str]
    def __init__(self, file_content: Union[str, bytes, File, StringIO, BytesIO] | None = None, file_name: str | None = None, encoding: str = 'utf-8', *, zipped_files: Mapping[str, Union[File, StringIO, BytesIO]] | None = None) -> None:
        """file_content: the file's content: text (encoded with `encoding`), bytes, a StringIO, a BytesIO or a File.
        file_name: the name of the file or archive offered, extension included; characters other than letters, digits, '_', spaces and '.' become '_'.
        encoding: the codec of text content.
        zipped_files: entry name to content (a File, StringIO or BytesIO) of the files to pack into one ZIP archive; entry names are relative paths without '..'.
        """
    def _serialize(self) -> Dict[str, Any]:
        """Uploads the file or archive; {"download": {"url": its temporary URL}}."""
    @staticmethod
    def _deserialize(data: Mapping[str, Any], *, api: _API, workspace_id: int) -> File:
        """A File of the stored URL."""

class OptimizationResultElement:
    """One design of an optimization result: its complete parameter set and its analysis results."""
    def __init__(self, params: Mapping[str, Any], analysis_result: Dict[str, Any] | None = None) -> None:
        """params: the design's parameters, nested as the form's are.
        analysis_result: result key to the design's value of that result.
        """
    def _serialize(self, output_headers: Optional[Mapping[str, str]]) -> Dict[str, Any]:
        """The design, its analysis results and, when output headers are given, the text of each header's result in their order."""

OptimisationResultElement = OptimizationResultElement

class OptimizationResult(_ButtonResult):
    """The result of an optimization button: designs shown as a table in the order given, with the chosen input parameters and results as columns and an optional image."""
    _type: ClassVar[str]
    result_column_names_input: Sequence[str]
    def __init__(self, results: Sequence[OptimizationResultElement], result_column_names_input: Sequence[str] | None = None, output_headers: Mapping[str, str] | None = None, image: ImageResult | None = None) -> None:
        """results: the designs, in the order the table shows them.
        result_column_names_input: dotted paths of the parameters shown as input columns, e.g. 'tab.section.field'.
        output_headers: result key to the label of its column.
        image: an ImageResult shown beside the table.
        """
    def _serialize(self) -> Dict[str, Any]:
        """The table of designs with the columns' labels and the image's view."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Dict[str, Any]:
        """The stored payload, as stored."""

OptimisationResult = OptimizationResult

class HadrelResult(_SerializableObject):
    """The combined result of a button method: an optimization, a set-params and a download result, each optional. `optimisation_result` and `set_parameters_result` are the older names of `optimization_result` and `set_params_result`, which win when both are given."""
    def __init__(self, optimisation_result: OptimizationResult | None = None, set_parameters_result: SetParamsResult | None = None, download_result: DownloadResult | None = None, *, optimization_result: OptimizationResult | None = None, set_params_result: SetParamsResult | None = None) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The JSON of the held results merged, in the order optimization, set-params, download."""

def _create_safe_file_name(file_name: str) -> str:
    """The name with every character but letters, digits, '_', whitespace and '.' replaced by '_', control characters included."""

class ChatResult(_ButtonResult):
    """The answer to a chat conversation: a text, or an iterable of text chunks (such as a language model's streamed reply), written into the conversation when the result is serialized. Serialize it once: each serialization sends the answer again."""
    _type: ClassVar[str]
    def __init__(self, conversation: ChatConversation, response: Union[str, Iterable[str]]) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """Writes the answer into the conversation; {"chat": None}."""
    @staticmethod
    def _deserialize(data: object, **kwargs: Any) -> None:
        """None: a chat result's answer lies in the conversation."""
