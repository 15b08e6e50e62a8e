// Reports what Windows itself knows of the running dialog, for the Wine end-to-end tests:
// window and control rectangles in screen pixels, captions, styles, states and the focus.
//
//   probe dialog   the dialog, its controls and the application window
//   probe picker   the colour picker that the dialog has opened, and its controls
//   probe end      ends the process of the dialog at once, as the task manager's "End task"
//                  does with a program that does not respond
//
// One fact per line, texts in UTF-8. Exit code 1 when the window is not there or does not
// answer.
//
// It also sets up the file conditions that only Windows has:
//
//   probe lock PATH       opens the file with no sharing at all, prints "locked" and keeps it
//                         open until the process is killed
//   probe readonly PATH   sets the read-only attribute of the file
//   probe attributes PATH prints the file's attributes ("attributes 00000001"), or exits 1
//                         when there is no file
#include <cstdio>
#include <string>

#include "MyFunc/WinApi.h"

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                      nullptr);
  return bytes;
}

// WM_GETTEXT itself, not GetWindowTextW: for another process's window that gives only the
// caption Windows keeps, never the text of an edit field.
std::string WindowText(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &length);
  return Utf8(text);
}

void PrintRect(const char* what, long id, HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  std::printf("%s %ld %ld %ld %ld %ld visible=%d enabled=%d style=%08lx text=%s\n", what, id, rect.left,
              rect.top, rect.right, rect.bottom, IsWindowVisible(window) ? 1 : 0,
              IsWindowEnabled(window) ? 1 : 0, static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
              WindowText(window).c_str());
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  PrintRect("control", GetDlgCtrlID(control), control);
  wchar_t className[64] = {};
  GetClassNameW(control, className, 64);
  const std::wstring kind = className;
  if (kind == L"ComboBox") {
    const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    std::printf("combo count=%ld selected=%ld\n", static_cast<long>(count),
                static_cast<long>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
    for (LRESULT item = 0; item < count; ++item) {
      wchar_t text[64] = {};
      if (SendMessageW(control, CB_GETLBTEXTLEN, item, 0) < 64) {
        SendMessageW(control, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
      }
      std::printf("item %ld %s\n", static_cast<long>(item), Utf8(text).c_str());
    }
  } else if (kind == L"Button") {
    std::printf("check %d %ld\n", GetDlgCtrlID(control),
                static_cast<long>(SendMessageW(control, BM_GETCHECK, 0, 0)));
  }
  return TRUE;
}

void PrintFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return;
  std::printf("focus %d\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
  std::printf("active %s\n", info.hwndActive == window ? "dialog" : "other");
}

// True when the window's thread takes messages: a busy program is reported as not there yet
// rather than blocking the probe.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
}

int ProbeDialog() {
  HWND dialog = FindWindowW(L"TForm1", L"Kelvaro");
  if (!dialog || !Answers(dialog)) return 1;
  PrintRect("window", 0, dialog);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  RECT client{};
  GetClientRect(dialog, &client);
  std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner) PrintRect("owner", 0, owner);
  EnumChildWindows(dialog, PrintControl, 0);
  PrintFocus(dialog);
  std::printf("codepage %u\n", GetACP());  // the ANSI code page under this locale
  return 0;
}

struct PickerSearch {
  HWND Dialog;
  HWND Picker;
};

BOOL CALLBACK FindPicker(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<PickerSearch*>(parameter);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) == L"#32770" && GetWindow(window, GW_OWNER) == search->Dialog &&
      IsWindowVisible(window)) {
    search->Picker = window;
    return FALSE;
  }
  return TRUE;
}

int ProbePicker() {
  PickerSearch search{FindWindowW(L"TForm1", L"Kelvaro"), nullptr};
  if (!search.Dialog || !Answers(search.Dialog)) return 1;
  EnumWindows(FindPicker, reinterpret_cast<LPARAM>(&search));
  if (!search.Picker) return 1;
  PrintRect("window", 0, search.Picker);
  EnumChildWindows(search.Picker, PrintControl, 0);
  return 0;
}

int EndDialogProcess() {
  HWND dialog = FindWindowW(L"TForm1", L"Kelvaro");
  if (!dialog) return 1;
  DWORD processId = 0;
  GetWindowThreadProcessId(dialog, &processId);
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (!process) return 1;
  const bool ended = TerminateProcess(process, 1) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended ? 0 : 1;
}

std::wstring Wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Share mode 0: every other open of the file fails with a sharing violation, and so do
// renaming over it and deleting it, for as long as this process lives.
int LockFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::printf("locked\n");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}

int MakeReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 1;
  return SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_READONLY) ? 0 : 1;
}

int PrintAttributes(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 1;
  std::printf("attributes %08lx\n", static_cast<unsigned long>(attributes));
  return 0;
}

int FileCommand(const std::string& what, const std::wstring& path) {
  if (what == "lock") return LockFile(path);
  if (what == "readonly") return MakeReadOnly(path);
  if (what == "attributes") return PrintAttributes(path);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  int result = 2;
  if (argc == 2) {
    result = what == "dialog" ? ProbeDialog() : what == "picker" ? ProbePicker() : what == "end" ? EndDialogProcess() : 2;
  } else if (argc == 3) {
    result = FileCommand(what, Wide(argv[2]));
  }
  std::fflush(stdout);
  return result;
}
