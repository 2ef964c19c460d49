// The portal's web component as the main window starts and stops it.
#pragma once

#include "app/ShellServices.h"
#include "web/SsoWebLibrary.h"

namespace zembla {

class SsoWebPortal final : public PortalWeb {
  public:
    bool startUp(EventLoop& loop, WindowHandle mainWindow, std::string_view siteName,
                 const std::string& authCookie, const std::string& dataCookie,
                 const std::string& cpCookie) override {
        return SsoWebLibrary::instance().startUp(loop, mainWindow, siteName, authCookie, dataCookie,
                                                 cpCookie);
    }
    void shutDown() override { SsoWebLibrary::instance().shutDown(); }
};

}  // namespace zembla
