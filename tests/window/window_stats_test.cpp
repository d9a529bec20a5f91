// The display's observers with synthetic times: late and dropped pictures while the blanks are
// locked, the blanks' lead with its hysteresis and what turns it off, and the refresh and latency
// lines of ZO2ZORI_REFRESH_LOG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/kernel/pacing.h"
#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using testing::OutputCapture;

class Statistics : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_blank_unlocked = false;
    g_blank_period_ns = 0;
    g_fast_forward = 0;
    g_refresh_lead = 0;
  }
  void TearDown() override {
    g_blank_unlocked = false;
    g_fast_forward = 0;
    g_refresh_lead = 0;
    ::unsetenv("ZO2ZORI_REFRESH_LEAD");
    ::unsetenv("ZO2ZORI_REFRESH_LOG");
    WindowTest::TearDown();
  }
};

TEST_F(Statistics, APictureIsLateAfterMoreThanOneAndAHalfPeriods) {
  const u64 t = 1000000000;
  NotePresent(t, t, false);
  NotePresent(t, t + 25024500, false);  // exactly 1.5 x 16.683 ms: on time
  EXPECT_EQ(LatePictures(), 0u);
  NotePresent(t, t + 25024500 + 25024501, false);
  EXPECT_EQ(LatePictures(), 1u);
  NotePresent(t, 0, true);  // dropped
  EXPECT_EQ(LatePictures(), 2u);

  // The measured blank period when there is one; a fast-forward factor divides the default one.
  g_blank_period_ns = 10000000;
  u64 shown = t + 100000000;
  NotePresent(t, shown, false);
  NotePresent(t, shown += 15000001, false);
  EXPECT_EQ(LatePictures(), 4u) << "the gap before it was long too; this one is 1.5 x 10 ms + 1 ns";
  g_fast_forward = 2;
  NotePresent(t, shown += 12512250, false);  // 1.5 x 16.683 / 2 ms
  EXPECT_EQ(LatePictures(), 4u);
  NotePresent(t, shown += 12512251, false);
  EXPECT_EQ(LatePictures(), 5u);

  // Blanks not locked to the screen: nothing counts.
  g_blank_unlocked = true;
  NotePresent(t, shown += 1000000000, false);
  NotePresent(t, 0, true);
  EXPECT_EQ(LatePictures(), 5u);
}

// A refresh of 16 ms; pictures 16 ms apart whose GPU work takes `lag` after their blank.
struct Feed {
  u64 blank = 100000000000;
  void Pictures(int count, u64 lag) {
    for (int i = 0; i < count; ++i) {
      blank += 16000000;
      NoteGpuDone(blank, blank + lag);
    }
  }
};

TEST_F(Statistics, TheBlanksLeadWithItsHysteresis) {
  testing::FakeDisplay* d = Open();
  d->refresh_period = 16000000;
  d->refresh_anchor = 0;
  RunSetting("frame_pacing", "off");
  Feed feed;
  // Lags of 5 ms: each rounds up to one refresh, M = 16 ms; J = 1.1 x 5 + 1 = 6.5 ms; M - 1 > J:
  // leading, by J modulo the period.
  feed.Pictures(10, 5000000);
  EXPECT_EQ(g_refresh_lead.load(), 6500000u);
  // Lags of 13 ms: J = 15.3 ms. Already leading, it stays so while M > J.
  feed.Pictures(10, 13000000);
  EXPECT_EQ(g_refresh_lead.load(), 15300000u);
  // A lag of 14.6 ms: J = 17.06 ms >= M: the lead ends.
  feed.Pictures(1, 14600000);
  EXPECT_EQ(g_refresh_lead.load(), 0u);
  // Back to 13 ms once the long one is more than 2 s old: J = 15.3 ms, and M - 1 = 15 is not above
  // it: not leading again.
  feed.Pictures(200, 13000000);
  EXPECT_EQ(g_refresh_lead.load(), 0u);
  // 12 ms: J = 14.2 ms < M - 1: leading again.
  feed.Pictures(200, 12000000);
  EXPECT_EQ(g_refresh_lead.load(), 14200000u);

  // ZO2ZORI_REFRESH_LEAD starting with '0', or frame pacing on (its default), publish no lead.
  ::setenv("ZO2ZORI_REFRESH_LEAD", "0", 1);
  feed.Pictures(1, 12000000);
  EXPECT_EQ(g_refresh_lead.load(), 0u);
  ::unsetenv("ZO2ZORI_REFRESH_LEAD");
  feed.Pictures(1, 12000000);
  EXPECT_EQ(g_refresh_lead.load(), 14200000u);
  RunSetting("frame_pacing", "on");
  feed.Pictures(1, 12000000);
  EXPECT_EQ(g_refresh_lead.load(), 0u);

  // Ignored: work done before its blank, a display without refresh timing.
  RunSetting("frame_pacing", "off");
  NoteGpuDone(feed.blank, feed.blank);
  EXPECT_EQ(g_refresh_lead.load(), 0u);
  d->refresh_period = 0;
  feed.Pictures(1, 12000000);
  EXPECT_EQ(g_refresh_lead.load(), 0u);
}

TEST_F(Statistics, TheRefreshAndLatencyLines) {
  ::setenv("ZO2ZORI_REFRESH_LOG", "1", 1);
  testing::FakeDisplay* d = Open();
  EXPECT_NE(d->shown_observer, nullptr) << "installed only under ZO2ZORI_REFRESH_LOG";
  d->refresh_period = 16000000;
  d->refresh_anchor = 4000000;  // refreshes at 4, 20, 36 ... ms
  RunSetting("frame_pacing", "off");
  OutputCapture err;
  // 600 pictures, each 3 ms before the refresh it is shown at, one refresh apart; after every
  // 100th the next lands on the same refresh, after the other 150ths one refresh is skipped.
  u64 refresh = 4000000 + 16000000 * 100;
  for (int i = 1; i <= 600; ++i) {
    d->shown_observer(refresh - 3000000);
    refresh += i % 100 == 0 ? 0 : i % 150 == 0 ? 32000000 : 16000000;
  }
  // 600 pictures whose GPU work ends 2 ms after their blank, the blank 5 ms before a refresh:
  // shown 5 ms after the blank.
  u64 blank = 2000000000 - 1000000;  // refresh at 2004 ms: the blank at 1999 ms
  for (int i = 0; i < 600; ++i, blank += 16000000) d->gpu_done_observer(blank, blank + 2000000);
  EXPECT_EQ(err.Text(),
            "[refresh] 600 pictures on a 16.0000 ms refresh: 5 to a refresh that had one, 2 refreshes without one; "
            "nearest a blank 3.00 ms; blanks by the processor's clock\n"
            "[latency] 600 pictures: blank to shown 5.00 ms (longest 5.00), blank to done on the GPU 2.00 ms; the "
            "blanks' lead 3.20 ms\n");
}

}  // namespace
}  // namespace zo2zori::window_test
