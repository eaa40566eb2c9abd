/*
 * Checks the rules behind the house ad web view as tables of inputs and expected answers: where
 * its rectangle lands on the screen, which loaded page is accepted, and which links leave for the
 * browser. The page and link rules build on each other, since a link can open the browser only
 * after its page was accepted. The last test covers the small HTML reader that finds a page's
 * title and links.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/NativeWebViewPackage.h"
#include "platform/desktop/HtmlPage.h"
#include "support/FakeAdHost.h"
#include "system/AdManager.h"

namespace tovinka::common {
namespace {

using Screen = NativeWebViewPackage::Screen;

// A window size left at 0 becomes the full resolution, which means there are no system bars to
// take off.
Screen screen(double resX, double resY, int displayWidth, int displayHeight, bool android, double dpi = 300,
              double windowWidth = 0, double windowHeight = 0) {
    Screen s;
    s.resX = resX;
    s.resY = resY;
    s.dpi = dpi;
    s.displayWidth = displayWidth;
    s.displayHeight = displayHeight;
    s.windowWidth = windowWidth ? windowWidth : resX;
    s.windowHeight = windowHeight ? windowHeight : resY;
    s.android = android;
    return s;
}

TEST(HouseAdConversionTest, StageRectanglesBecomeScreenPixelsForEachShapeAndSystem) {
    struct Row {
        const char* name;
        Screen screen;
        platform::Rect in;
        platform::Rect out;
    };
    // The 400 dpi row drops the extra unit: 75 * 1.6875 = 126.6 rounds to 127 instead of 128. The
    // 1185 high display adds 65 / 2 * 1.6875 = 54.8, rounded to 55. The wide screen moves x by
    // (840 - 640) / 2 * 2048 / 1120 = 182.9, rounded to 183. On Android the design size of 640 x
    // 1120 is centred instead, and half of what the window lacks is taken off: (2400 - 2280) / 2 =
    // 60 in y, (1600 - 1500) / 2 = 50 in x.
    const Row rows[] = {
        // k = 1080 / 640; half the band of the capped display; the rounded (150 / 2 + 1) × k.
        {"tall, other system, low dpi (the worked example)", screen(1080, 2340, 640, 1270, false, 300),
         {80, 431, 480, 400}, {135, 953.75, 810, 675}},
        {"tall, other system, 400 dpi or more: no extra unit", screen(1080, 2340, 640, 1270, false, 460),
         {80, 431, 480, 400}, {135, 727.3125 + 98.4375 + 127, 810, 675}},
        {"tall, other system, not over twice as high", screen(1080, 2000, 640, 1185, false, 300), {0, 100, 640, 100},
         {0, 168.75 + (2000 - 1185 * 1.6875) / 2 + 55, 1080, 168.75}},
        {"design shape, other system", screen(640, 1120, 640, 1120, false), {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"wide, other system: the half band goes to x", screen(1536, 2048, 840, 1120, false), {100, 50, 200, 100},
         {100 * 2048.0 / 1120 + 183, 50 * 2048.0 / 1120, 200 * 2048.0 / 1120, 100 * 2048.0 / 1120}},
        {"tall, Android: the fitted band less half the bars", screen(1080, 2400, 640, 1270, true, 420, 1080, 2280),
         {80, 431, 480, 400}, {135, (2400 - 1120 * 1080.0 / 640) / 2 + 431 * 1.6875 - 60, 810, 675}},
        {"wide, Android", screen(1600, 2000, 717, 1120, true, 320, 1500, 2000), {0, 0, 640, 100},
         {(1600 - 640 * 2000.0 / 1120) / 2 - 50, 0, 640 * 2000.0 / 1120, 100 * 2000.0 / 1120}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::Rect r = NativeWebViewPackage::convert(row.in, row.screen);
        EXPECT_NEAR(r.x, row.out.x, 1e-9);
        // Only the added shift is rounded, not the whole result, so y may keep a fraction such as
        // 953.75. The tolerance just absorbs floating-point noise.
        EXPECT_NEAR(r.y, row.out.y, 1e-9);
        EXPECT_NEAR(r.width, row.out.width, 1e-9);
        EXPECT_NEAR(r.height, row.out.height, 1e-9);
    }
}

TEST(HouseAdPageCheckTest, OnlyATwoHundredPageFromThePagesServerWithAPassingTitleIsAccepted) {
    const std::string server = "https://pages.example";
    const std::string page = server + "/ad_start_android.html?app_id=tovinka";
    struct Row {
        const char* title;
        long status;
        std::string location;
        std::string pagesServer;
        bool accepted;
    };
    // Most refused rows have an accepted near match. "Error 404" fails while "404 sheep" passes,
    // so the number alone decides nothing. Status 204 passes as 200 does, but 301 fails. The
    // location must match the server in scheme, whole host and port: a plain prefix test would let
    // through a longer host name, or an address where the server's name stands before an @ and the
    // real host follows it. An empty server accepts no page.
    const Row rows[] = {
        {"Baarloo news", 200, page, server, true},
        {"", 200, page, server, false},
        {"Error 404", 200, page, server, false},
        {"404 sheep", 200, page, server, true},
        {"Page Not Found", 200, page, server, false},
        {"Not a sheep", 200, page, server, true},
        {"このページが見つかりません", 200, page, server, false},
        {"ページがあります", 200, page, server, true},
        {"Not sure 404", 200, page, server, false},
        {"Baarloo news", 204, page, server, true},
        {"Baarloo news", 404, page, server, false},
        {"Baarloo news", 500, page, server, false},
        {"Baarloo news", 301, page, server, false},
        {"Baarloo news", 200, "https://elsewhere.example/ad.html", server, false},
        {"Baarloo news", 200, "https://pages.example.evil.example/ad.html", server, false},
        {"Baarloo news", 200, "https://pages.example@evil.example/ad.html", server, false},
        {"Baarloo news", 200, "http://pages.example/ad.html", server, false},
        {"Baarloo news", 200, "http://127.0.0.1:8080/ad.html", "http://127.0.0.1:8080", true},
        {"Baarloo news", 200, "http://127.0.0.1:9090/ad.html", "http://127.0.0.1:8080", false},
        {"Baarloo news", 200, page, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.title) + " " + std::to_string(row.status) + " " + row.location);
        EXPECT_EQ(NativeWebViewPackage::isAcceptedPage(row.title, row.status, row.location, row.pagesServer),
                  row.accepted);
    }
}

TEST(HouseAdLinkRuleTest, OutsideLinksFromTheAcceptedPageOpenTheBrowserAndClickLinksStay) {
    const std::string page = "https://pages.example/wall_android.html";
    const std::string click = "clicks.adnet.example";
    struct Row {
        const char* name;
        std::string next, current;
        bool accepted;
        bool browser;
    };
    // A link opens the browser only if the page was accepted, the view is still on that page, the
    // target is another address and its host is not the click host. Hosts below the click host
    // count as the click host, but only after a dot: "eu.clicks.adnet.example" stays and
    // "badclicks.adnet.example" leaves. The name appearing in a query or at the front of a longer
    // host doesn't count.
    const Row rows[] = {
        {"outside link from the accepted page", "https://store.example/app", page, true, true},
        {"the click host stays", "https://clicks.adnet.example/c?id=1", page, true, false},
        {"below the click host stays", "https://eu.clicks.adnet.example/c", page, true, false},
        {"the click host in the query does not", "https://evil.example/?u=clicks.adnet.example", page, true, true},
        {"a look-alike host does not", "https://clicks.adnet.example.evil.example/", page, true, true},
        {"a host ending in the name without a dot does not", "https://badclicks.adnet.example/", page, true, true},
        {"before acceptance redirects stay", "https://store.example/app", page, false, false},
        {"away from another page stays", "https://store.example/app", "https://store.example/", true, false},
        {"the page itself stays", page, page, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NativeWebViewPackage::opensInBrowser(row.next, row.current, page, row.accepted, click), row.browser);
    }
    EXPECT_TRUE(NativeWebViewPackage::opensInBrowser("https://clicks.adnet.example/c", page, page, true, ""))
        << "without a click host every outside link leaves";
}

TEST(HouseAdConversionTest, ANegativeTopIsHandedOverUnconverted) {
    // The host and ads are declared before the package, so they are destroyed after it.
    testing::FakeAdHost host;
    system::AdManager ads;
    NativeWebViewPackage package(host, ads);
    package.viewPort({80, -1000, 480, 400});
    // With a top of -1000 the other values stay in stage units too: x is still 80 and the width
    // 480, with no scale or shift applied.
    const platform::Rect r = package.webview()->viewPort();
    EXPECT_EQ(r.x, 80);
    EXPECT_EQ(r.y, -1000);
    EXPECT_EQ(r.width, 480);
    EXPECT_EQ(r.height, 400);
}

TEST(HtmlPageTest, TitleAndLinksAreReadFromThePage) {
    const std::string html =
        "<html><head><TITLE>\n  Sheep &amp; Wool </TITLE></head><body>"
        "<a href=\"https://store.example/app\">Get</a> <A HREF='/more.html'>More</A>"
        "<a class=x href=next.html>Next</a><a name=top></a><abbr>no</abbr>"
        "<a href=\"mailto:x@example\">mail</a><a href=\"//cdn.example/p\">cdn</a></body></html>";
    // The tag is found in capitals, the line break and spaces around the text are trimmed, and
    // &amp; is decoded.
    EXPECT_EQ(platform::HtmlPage::title(html), "Sheep & Wool");
    EXPECT_EQ(platform::HtmlPage::title("<p>no title</p>"), "");
    const auto links = platform::HtmlPage::links(html, "https://pages.example/ads/wall.html?x=1");
    // Double, single and missing quotes around href are all read. The anchor without href, the
    // abbr tag and the mailto link yield nothing, which leaves four. The count is asserted first
    // because the lines below index the list.
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0], "https://store.example/app");
    // Links resolve against the page's address: a leading slash starts at the host, a bare name
    // replaces "wall.html?x=1" inside /ads/, and a leading double slash takes over only the
    // scheme.
    EXPECT_EQ(links[1], "https://pages.example/more.html");
    EXPECT_EQ(links[2], "https://pages.example/ads/next.html");
    EXPECT_EQ(links[3], "https://cdn.example/p");
}

}  // namespace
}  // namespace tovinka::common
