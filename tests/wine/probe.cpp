// Reports what Windows itself knows of the running dialog, for the Wine end-to-end tests:
// window and control rectangles in screen pixels, captions, styles, states and the focus.
// EXE is the full Windows path of the program under test: only the windows of the process
// that runs it are looked at, never a window left by another run.
//
//   probe dialog EXE      the dialog, its controls and the application window
//   probe picker EXE      the colour picker that the dialog has opened (shown or hidden), and
//                         its controls
//   probe minimise EXE    minimises the program as a click on its taskbar button does
//   probe watch EXE       prints the dialog's caption and the cursor at every change until the
//                         dialog is gone, also while the program is too busy to answer
//   probe end EXE         ends the program's process at once, as the task manager's "End task"
//                         does with a program that does not respond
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
#include <vector>

#include "MyFunc/WinApi.h"
// (after the Windows header, which it needs)
#include <shellapi.h>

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

// Set once the program has left a question unanswered: it has turned busy since it last
// answered (reading a large file, searching). The probe then asks nothing more and reports the
// window as not there yet.
bool gaveUp = false;

// A message to another process's window that gives up after two seconds, so the probe never
// hangs on a busy program; then the answer is -2, which no question here has as a real answer.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (gaveUp || !SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result)) {
    gaveUp = true;
    return -2;
  }
  return static_cast<LRESULT>(result);
}

// WM_GETTEXT itself, not GetWindowTextW: for another process's window that gives only the
// caption Windows keeps, never the text of an edit field.
std::string WindowText(HWND window) {
  wchar_t text[512] = {};
  Ask(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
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
    const LRESULT count = Ask(control, CB_GETCOUNT, 0, 0);
    std::printf("combo count=%ld selected=%ld dropped=%ld\n", static_cast<long>(count),
                static_cast<long>(Ask(control, CB_GETCURSEL, 0, 0)),
                static_cast<long>(Ask(control, CB_GETDROPPEDSTATE, 0, 0)));
    for (LRESULT item = 0; item < count; ++item) {
      wchar_t text[64] = {};
      if (Ask(control, CB_GETLBTEXTLEN, item, 0) < 64) {
        Ask(control, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
      }
      std::printf("item %ld %s\n", static_cast<long>(item), Utf8(text).c_str());
    }
  } else if (kind == L"Button") {
    std::printf("check %d %ld\n", GetDlgCtrlID(control), static_cast<long>(Ask(control, BM_GETCHECK, 0, 0)));
  }
  return TRUE;
}

// The focused control's id, and "active NAME" when window is its thread's active window.
void PrintFocus(HWND window, const char* name) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return;
  std::printf("focus %d\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
  std::printf("active %s\n", info.hwndActive == window ? name : "other");
}

// True when the window's thread takes messages: a busy program is reported as not there yet
// rather than blocking the probe.
bool Answers(HWND window) {
  return Ask(window, WM_NULL, 0, 0) != -2;
}

std::wstring FullPath(const std::wstring& path) {
  wchar_t full[1024] = {};
  const DWORD length = GetFullPathNameW(path.c_str(), 1024, full, nullptr);
  return length > 0 && length < 1024 ? std::wstring(full, length) : path;
}

// True when the process runs the executable at exePath.
bool RunsExecutable(DWORD processId, const std::wstring& exePath) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return false;
  wchar_t image[1024] = {};
  DWORD length = 1024;
  const bool known = QueryFullProcessImageNameW(process, 0, image, &length) != 0;
  CloseHandle(process);
  if (!known) return false;
  const std::wstring running = FullPath(std::wstring(image, length));
  const std::wstring wanted = FullPath(exePath);
  return CompareStringOrdinal(running.c_str(), static_cast<int>(running.size()), wanted.c_str(),
                              static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL;
}

struct DialogSearch {
  std::wstring ExePath;
  HWND Dialog;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (std::wstring(className) == L"TForm1" && RunsExecutable(processId, search->ExePath)) {
    search->Dialog = window;
    return FALSE;
  }
  return TRUE;
}

// The dialog of the process that runs exePath, whatever its caption shows at the moment.
HWND DialogOf(const std::wstring& exePath) {
  DialogSearch search{exePath, nullptr};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  return search.Dialog;
}

int ProbeDialog(const std::wstring& exePath) {
  HWND dialog = DialogOf(exePath);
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
  PrintFocus(dialog, "dialog");
  std::printf("codepage %u\n", GetACP());  // the ANSI code page under this locale
  return gaveUp ? 1 : 0;
}

struct PickerSearch {
  HWND Dialog;
  HWND Picker;
};

BOOL CALLBACK FindPicker(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<PickerSearch*>(parameter);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) == L"#32770" && GetWindow(window, GW_OWNER) == search->Dialog) {
    search->Picker = window;
    return FALSE;
  }
  return TRUE;
}

int ProbePicker(const std::wstring& exePath) {
  PickerSearch search{DialogOf(exePath), nullptr};
  if (!search.Dialog || !Answers(search.Dialog)) return 1;
  EnumWindows(FindPicker, reinterpret_cast<LPARAM>(&search));
  if (!search.Picker) return 1;
  PrintRect("window", 0, search.Picker);
  EnumChildWindows(search.Picker, PrintControl, 0);
  PrintFocus(search.Picker, "picker");
  return gaveUp ? 1 : 0;
}

// The caption as Windows keeps it: unlike WM_GETTEXT this needs no answer from a busy program.
std::string Caption(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return Utf8(text);
}

// The cursor Windows shows now, as a number: the same cursor gives the same number.
unsigned long CursorShown() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info)) return 0;
  return static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(info.hCursor));
}

// Prints the dialog's caption and the cursor each time either changes, with the milliseconds
// since the watch began ("seen 1234 CURSOR TEXT"), until the dialog is gone; one look every
// 5 ms, so the watch sees what a user sees while the program is too busy to answer.
int WatchCaption(const std::wstring& exePath) {
  HWND dialog = DialogOf(exePath);
  if (!dialog) return 1;
  const ULONGLONG started = GetTickCount64();
  std::string shown;
  unsigned long cursor = 0;
  bool first = true;
  while (IsWindow(dialog)) {
    const std::string caption = Caption(dialog);
    const unsigned long cursorNow = CursorShown();
    if (first || caption != shown || cursorNow != cursor) {
      std::printf("seen %llu %08lx %s\n", GetTickCount64() - started, cursorNow, caption.c_str());
      std::fflush(stdout);
      shown = caption;
      cursor = cursorNow;
      first = false;
    }
    Sleep(5);
  }
  std::printf("gone %llu\n", GetTickCount64() - started);
  return 0;
}

int EndProcess(const std::wstring& exePath) {
  HWND dialog = DialogOf(exePath);
  if (!dialog) return 1;
  DWORD processId = 0;
  GetWindowThreadProcessId(dialog, &processId);
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (!process) return 1;
  const bool ended = TerminateProcess(process, 1) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended ? 0 : 1;
}

// What the taskbar button does when clicked while its program is in front.
int MinimiseApplication(const std::wstring& exePath) {
  HWND dialog = DialogOf(exePath);
  HWND application = dialog ? GetWindow(dialog, GW_OWNER) : nullptr;
  if (!application) return 1;
  return PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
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

int Command(const std::wstring& what, const std::wstring& path) {
  if (what == L"dialog") return ProbeDialog(path);
  if (what == L"picker") return ProbePicker(path);
  if (what == L"minimise") return MinimiseApplication(path);
  if (what == L"watch") return WatchCaption(path);
  if (what == L"end") return EndProcess(path);
  if (what == L"lock") return LockFile(path);
  if (what == L"readonly") return MakeReadOnly(path);
  if (what == L"attributes") return PrintAttributes(path);
  return 2;
}

// The wide command line, so that a path keeps its characters under any code page.
std::vector<std::wstring> Arguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> list;
  for (int index = 0; arguments && index < count; ++index) list.emplace_back(arguments[index]);
  LocalFree(arguments);
  return list;
}

}  // namespace

int main() {
  const std::vector<std::wstring> arguments = Arguments();
  const int result = arguments.size() == 3 ? Command(arguments[1], arguments[2]) : 2;
  std::fflush(stdout);
  return result;
}
