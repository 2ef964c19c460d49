// Starting the web component: a missing module or a refused initialisation
// make startUp fail, so the main window can report it and end.
#include <cstdlib>

#include "web/WebFixture.h"

namespace zembla::test {
namespace {

// Shuts the shared component down before and after each test, so every test starts from a stopped
// library and leaves it stopped; WebTest's SetUp starts it again through WebShared::start.
class WebStartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SsoWebLibrary::instance().shutDown();
        // Removes the cookie address that WebShared::start sets, so these starts run without it.
        unsetenv("ZEMBLA_SSOWEB_COOKIE_URL");
    }
    void TearDown() override { SsoWebLibrary::instance().shutDown(); }
    // Points the module variable at module and starts on the shared host's loop and desktop, with
    // the same three cookie values the fixture uses.
    static bool startWith(const char* module) {
        setenv(SsoWebLibrary::kModuleVariable, module, 1);
        UiHost& host = WebShared::get().host;
        return SsoWebLibrary::instance().startUp(host.loop(), host.windows().desktop().handle(), "", kAuth,
                                                 kData, kCp);
    }
};

TEST_F(WebStartUpTest, FailsWithoutTheModuleAndWhenItRefusesToInitialise) {
    // A path that does not exist and a module that refuses initialisation both make startUp return
    // false and leave started() false.
    EXPECT_FALSE(startWith("/nonexistent/Module/SSOWebDLL32.so"));
    EXPECT_FALSE(SsoWebLibrary::instance().started());
    EXPECT_FALSE(startWith(ZEMBLA_SSOWEB_REFUSES));
    EXPECT_FALSE(SsoWebLibrary::instance().started());
    // Without a module every call fails alone, and nothing is created.
    SSOWEB_HANDLE view = reinterpret_cast<SSOWEB_HANDLE>(1);
    EXPECT_NE(SsoWebLibrary::instance().create({0, 0, 10, 10}, 1, 1, {}, &view), SSOWEB_OK);
    EXPECT_EQ(view, nullptr);
    // Pins the exact text of the initialisation-failure message.
    EXPECT_STREQ(kSsoWebInitFailedText, "SSO WebBrowser 모듈을 초기화할 수 없습니다.");
}

TEST_F(WebStartUpTest, ModuleFoundInTheCommonFolderUnlessNamedDirectly) {
    unsetenv(SsoWebLibrary::kModuleVariable);
    setenv(SsoWebLibrary::kEnvironmentVariable, "/opt/portal/Common/", 1);
    // With only the folder variable set, the path is that folder plus "Module/SSOWebDLL32.so"; the
    // module variable takes precedence, and with neither set the result is empty.
    EXPECT_EQ(SsoWebLibrary::modulePath(), "/opt/portal/Common/Module/SSOWebDLL32.so");
    setenv(SsoWebLibrary::kModuleVariable, "/elsewhere/web.so", 1);
    EXPECT_EQ(SsoWebLibrary::modulePath(), "/elsewhere/web.so");
    unsetenv(SsoWebLibrary::kModuleVariable);
    unsetenv(SsoWebLibrary::kEnvironmentVariable);
    EXPECT_EQ(SsoWebLibrary::modulePath(), "");
}

TEST_F(WebStartUpTest, StartsAgainAfterShutDown) {
    // A start after shutDown succeeds again, which the failure tests above rely on.
    ASSERT_TRUE(startWith(ZEMBLA_SSOWEB_BUILT));
    SsoWebLibrary::instance().shutDown();
    EXPECT_FALSE(SsoWebLibrary::instance().started());
    EXPECT_TRUE(startWith(ZEMBLA_SSOWEB_BUILT));
    EXPECT_EQ(SsoWebLibrary::instance().cookieDomain(), "127.0.0.1");
    EXPECT_EQ(SsoWebLibrary::instance().actCookieUrl(), "http://127.0.0.1/");
}

}  // namespace
}  // namespace zembla::test
