#include "platform/backend/web/file_download.h"

#include <emscripten.h>

namespace pf {

namespace {

// A link to the text as a blob, clicked once and let go.
EM_JS(void, DownloadText, (const char* name, const char* bytes, int length), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: 'text/plain'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

}  // namespace

void OfferDownload(const std::string& fileName, const std::string& text) {
    DownloadText(fileName.c_str(), text.data(), static_cast<int>(text.size()));
}

}  // namespace pf
