// The printer on Windows: a printout goes to a printer as one job through
// the spooler (the printer HALVEX_PRINTER names, or else the default one),
// or, when HALVEX_PRINTER names a file or a device, straight there.
#include "platform/printer.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/error_codes.h"
#include "platform/termination.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace halvex {

namespace {

constexpr int printerNotReady = errorDeviceTimeout;
constexpr int printerOutOfPaper = errorOutOfPaper;
constexpr char formFeedCharacter = '\f';

enum class Destination { none, file, spooler };

// The printout under way: begun by its probe, ended by its form feed.
struct PrintJob {
    Destination destination = Destination::none;
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE printer = nullptr;
    std::string queued;  // what goes to the spooler when the printout ends
};

PrintJob job;

// The spooler's procedures, from its library, loaded the first time a
// printer is wanted: loaded at every start, it and the window libraries it
// brings would slow the start, and would keep logoff and shutdown from the
// console's control handler.
struct Spooler {
    decltype(&GetDefaultPrinterW) getDefaultPrinter = nullptr;
    decltype(&OpenPrinterW) openPrinter = nullptr;
    decltype(&WritePrinter) writePrinter = nullptr;
    decltype(&GetPrinterW) getPrinter = nullptr;
    decltype(&EnumPrintProcessorDatatypesW) enumPrintProcessorDatatypes = nullptr;
    decltype(&StartDocPrinterW) startDocPrinter = nullptr;
    decltype(&StartPagePrinter) startPagePrinter = nullptr;
    decltype(&EndPagePrinter) endPagePrinter = nullptr;
    decltype(&AbortPrinter) abortPrinter = nullptr;
    decltype(&EndDocPrinter) endDocPrinter = nullptr;
    decltype(&ClosePrinter) closePrinter = nullptr;
};

template <typename Procedure>
bool lookUp(HMODULE library, const char* name, Procedure& procedure) {
    // Through the one function type that stands for any.
    procedure = reinterpret_cast<Procedure>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
    return procedure != nullptr;
}

// The spooler, or nullptr when its library cannot be loaded or lacks one.
const Spooler* spooler() {
    static Spooler loaded;
    static const bool found = [] {
        HMODULE library = LoadLibraryW(L"winspool.drv");
        return library != nullptr && lookUp(library, "GetDefaultPrinterW", loaded.getDefaultPrinter) &&
               lookUp(library, "OpenPrinterW", loaded.openPrinter) &&
               lookUp(library, "WritePrinter", loaded.writePrinter) &&
               lookUp(library, "GetPrinterW", loaded.getPrinter) &&
               lookUp(library, "EnumPrintProcessorDatatypesW", loaded.enumPrintProcessorDatatypes) &&
               lookUp(library, "StartDocPrinterW", loaded.startDocPrinter) &&
               lookUp(library, "StartPagePrinter", loaded.startPagePrinter) &&
               lookUp(library, "EndPagePrinter", loaded.endPagePrinter) &&
               lookUp(library, "AbortPrinter", loaded.abortPrinter) &&
               lookUp(library, "EndDocPrinter", loaded.endDocPrinter) &&
               lookUp(library, "ClosePrinter", loaded.closePrinter);
    }();
    return found ? &loaded : nullptr;
}

int failureFor(int osError) { return osError == ENOSPC ? printerOutOfPaper : printerNotReady; }

// The name of the user's default printer; empty when there is none.
std::wstring defaultPrinterName() {
    DWORD size = 0;
    if (spooler() == nullptr) return {};
    if (spooler()->getDefaultPrinter(nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    std::wstring name(size, L'\0');
    if (!spooler()->getDefaultPrinter(name.data(), &size)) return {};
    name.resize(std::wcslen(name.c_str()));
    return name;
}

// The printer of that name opened for printing, or nullptr.
HANDLE openPrinter(const std::wstring& name) {
    HANDLE printer = nullptr;
    // Every later call of the spooler's has a printer it opened.
    if (name.empty() || spooler() == nullptr ||
        !spooler()->openPrinter(const_cast<wchar_t*>(name.c_str()), &printer, nullptr))
        return nullptr;
    return printer;
}

// Writes everything; 0, or the errno of the failed write.
int writeAll(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
        if (!WriteFile(file, text.data(), size, &written, nullptr)) return lastErrorAsErrno();
        if (written == 0) return EIO;
        text.remove_prefix(written);
    }
    return 0;
}

// The printout as the TEXT datatype takes it: in the system's ANSI code
// page, a character it lacks as its default character, each line ended by
// CR LF.
std::string spooledText(const std::string& printout) {
    const std::wstring wide = wideText(cp437ToUtf8(printout, true));
    std::wstring lines;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) lines += L'\r';
        lines += wide[i];
    }
    if (lines.empty()) return {};
    // No look-alike for a character the code page lacks (a UTF-8 code page
    // lacks none and takes no flags).
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = static_cast<int>(lines.size());
    const int length = WideCharToMultiByte(CP_ACP, flags, lines.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, lines.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

bool writeToPrinter(HANDLE printer, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
        if (!spooler()->writePrinter(printer, const_cast<char*>(text.data()), size, &written) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

// Whether the printer's print processor takes the TEXT datatype, which it
// lays out in the printer's own font. A processor that cannot be asked is
// taken not to, and gets the same bytes RAW.
bool takesText(HANDLE printer) {
    DWORD needed = 0;
    spooler()->getPrinter(printer, 2, nullptr, 0, &needed);
    if (needed == 0) return false;
    std::vector<BYTE> printerInfo(needed);
    if (!spooler()->getPrinter(printer, 2, printerInfo.data(), needed, &needed)) return false;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(printerInfo.data());
    if (info->pPrintProcessor == nullptr) return false;
    DWORD count = 0;
    needed = 0;
    spooler()->enumPrintProcessorDatatypes(info->pServerName, info->pPrintProcessor, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return false;
    std::vector<BYTE> datatypes(needed);
    if (!spooler()->enumPrintProcessorDatatypes(info->pServerName, info->pPrintProcessor, 1, datatypes.data(), needed,
                                                &needed, &count)) {
        return false;
    }
    const auto* names = reinterpret_cast<const DATATYPES_INFO_1W*>(datatypes.data());
    for (DWORD i = 0; i < count; ++i) {
        if (names[i].pName != nullptr && _wcsicmp(names[i].pName, L"TEXT") == 0) return true;
    }
    return false;
}

bool startDocument(HANDLE printer) {
    DOC_INFO_1W document = {};
    document.pDocName = const_cast<wchar_t*>(L"Halvex results");
    document.pDatatype = const_cast<wchar_t*>(takesText(printer) ? L"TEXT" : L"RAW");
    return spooler()->startDocPrinter(printer, 1, reinterpret_cast<BYTE*>(&document)) != 0;
}

// Gives the finished printout to the spooler as one job. The spooler takes
// it without waiting for the printer, so a printer out of paper or
// switched off is only seen in its queue, never here.
int handOverToSpooler(HANDLE printer, const std::string& printout) {
    const std::string text = spooledText(printout);
    if (!startDocument(printer)) return printerNotReady;
    const bool written =
        spooler()->startPagePrinter(printer) && writeToPrinter(printer, text) && spooler()->endPagePrinter(printer);
    if (!written) {
        // A job half written is deleted, not printed.
        spooler()->abortPrinter(printer);
        return printerNotReady;
    }
    return spooler()->endDocPrinter(printer) ? 0 : printerNotReady;
}

int probe() {
    const std::wstring named = environmentValue(L"HALVEX_PRINTER");
    if (!named.empty()) {
        if (HANDLE printer = openPrinter(named)) {
            job.destination = Destination::spooler;
            job.printer = printer;
            return 0;
        }
        // Not a printer's name: a file, appended to, or a device such as LPT1.
        HANDLE file = CreateFileW(named.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return failureFor(lastErrorAsErrno());
        job.destination = Destination::file;
        job.file = file;
        return 0;
    }
    HANDLE printer = openPrinter(defaultPrinterName());
    if (printer == nullptr) return printerNotReady;
    job.destination = Destination::spooler;
    job.printer = printer;
    return 0;
}

int endJob(EndAsked endAsked) {
    int failure = 0;
    if (job.destination == Destination::spooler) {
        // The spooler's calls return promptly, so the only moment to heed
        // a request to end is before the printout is handed over.
        if (endAsked != nullptr && endAsked()) {
            printerJobCancel();
            throw TerminationRequested{};
        }
        failure = handOverToSpooler(job.printer, job.queued);
    }
    printerJobCancel();
    return failure;
}

}  // namespace

// The spooler's calls do not hang the way a print command can: the limits
// are kept for the interface shared with Linux and not used here.
PrinterTimeLimits printerTimeLimits;

void printerJobCancel() {
    if (job.file != INVALID_HANDLE_VALUE) CloseHandle(job.file);
    if (job.printer != nullptr) spooler()->closePrinter(job.printer);
    job = PrintJob{};
}

int printerJobWrite(std::string_view text, EndAsked endAsked) {
    const bool probing = job.destination == Destination::none;
    if (probing) {
        int failure = probe();
        if (failure != 0) return failure;
    }
    int failure = 0;
    if (job.destination == Destination::file) {
        int osError = writeAll(job.file, text);
        if (osError != 0) {
            failure = failureFor(osError);
            // A printer that fails its probe is not printing: the next
            // printout starts afresh.
            if (probing) {
                printerJobCancel();
                return failure;
            }
        }
    } else {
        job.queued.append(text);
    }
    if (text.find(formFeedCharacter) != std::string_view::npos) {
        int ending = endJob(endAsked);
        if (failure == 0) failure = ending;
    }
    return failure;
}

}  // namespace halvex
