// The browser build's host: the page, fast when asked (as --headless is).
#include <cstdlib>

#include "platform/host_entry.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"

namespace platform {

std::unique_ptr<AppHost> openHost(const ProgramInfo&, const Options& options, std::string&, int&) {
  // The page keeps the user's data folder in the browser's storage.
  const char* data = std::getenv("XDG_DATA_HOME");
  return std::make_unique<WebHost>(options.headless, data ? data : "");
}

void sessionOver(int code) { page::sessionOver(code); }

}  // namespace platform
