// The notice dialog takes the size of its lines and stays inside the page;
// the what's-new text shows as it stands; "오늘 하루" marks hide the
// what's-new and the event dialogs for the rest of the day unless forced.
#include <gtest/gtest.h>

#include "../dialogs/DialogHost.h"
#include "app/Settings.h"
#include "notices/CEvent_NoticeDlg.h"
#include "notices/CNoticeDlg.h"
#include "notices/CWhatsNewDlg.h"

namespace zembla::test {
namespace {

class NoticeDialogsTest : public DialogHost {
  protected:
    Settings settings{"config.ini"};
    int today = 5;
    DayMark mark{settings, [] { return std::string("tester01"); }, [this] { return today; }};
    ModalOperator user;

    void SetUp() override {
        DialogHost::SetUp();
        ASSERT_TRUE(user.create(host.windows()));
    }
    Rect page() { return host.windows().desktop().rect(); }
};

TEST_F(NoticeDialogsTest, TheNoticeIsSizedByItsLinesAndNeverOutgrowsThePage) {
    CNoticeDlg small(*font, "공지\n" + std::string(40, 'x') + "\n끝", page());
    ASSERT_TRUE(small.open(host.windows(), page()));
    EXPECT_EQ(small.rect().width(), 300);
    EXPECT_EQ(small.rect().height(), 98);
    for (Window* w : small.children()) {
        const Rect r = w->screenRect();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    EXPECT_TRUE(small.ended());

    std::string huge;
    for (int i = 0; i < 60; ++i) huge += std::string(900, 'w') + "\n";
    CNoticeDlg big(*font, huge.substr(0, 1000) + "\n" + std::string(20, 'v'), page());
    ASSERT_TRUE(big.open(host.windows(), page()));
    host.loop().drain();
    const Rect r = big.rect(), p = page();
    EXPECT_TRUE(r.left >= p.left && r.top >= p.top && r.right <= p.right && r.bottom <= p.bottom)
        << "the window stays on the page";
    EXPECT_EQ(big.rect().width(), page().width());
}

TEST_F(NoticeDialogsTest, TheWhatsNewTextShowsAsItStands) {
    CWhatsNewDlg dlg(*font, mark);
    const std::string text = "<b>새 기능</b> & {{점검}} \\n %s %d";
    ASSERT_TRUE(dlg.open(host.windows(), page(), text));
    host.loop().drain();
    ASSERT_GE(dlg.pane().lineCount(), 1u);
    EXPECT_EQ(dlg.pane().lineText(0), text);
}

TEST_F(NoticeDialogsTest, TheDayMarkHidesWhatsNewAndTheEventForTheRestOfTheDay) {
    {
        CWhatsNewDlg dlg(*font, mark);
        user.whenShown([&] {
            for (Window* w : dlg.children())  // the box toggles on its picture only
                if (w->controlId() == CWhatsNewDlg::kIdNotToday)
                    ModalOperator::clickAt(w->screenRect().left + 3, w->screenRect().top + 3);
            ModalOperator::clickControl(dlg, CWhatsNewDlg::kIdOk);
        });
        EXPECT_TRUE(dlg.show(host.windows(), page(), "소식", false));
    }
    EXPECT_EQ(settings.readInt("tester01", Settings::kWhatsNewDayKey, 0), 5);
    EXPECT_TRUE(mark.hiddenToday());

    CWhatsNewDlg whatsNew(*font, mark);
    EXPECT_FALSE(whatsNew.show(host.windows(), page(), "소식", false));
    std::vector<std::string> opened;
    CEvent_NoticeDlg event(*font, mark, [&](std::string_view a) { opened.emplace_back(a); });
    EXPECT_FALSE(event.show(host.windows(), page(), false));
    EXPECT_FALSE(whatsNew.exists());
    EXPECT_FALSE(event.exists());

    // Forced, the event shows all the same; its page opens in the browser.
    user.whenShown([&] { ModalOperator::clickControl(event, CEvent_NoticeDlg::kIdEventInfo); });
    EXPECT_TRUE(event.show(host.windows(), page(), true));
    EXPECT_EQ(opened, std::vector<std::string>{std::string(CEvent_NoticeDlg::kEventPage)});

    today = 6;  // the next day
    EXPECT_FALSE(mark.hiddenToday());
}

}  // namespace
}  // namespace zembla::test
