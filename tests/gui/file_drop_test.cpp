// Files dragged from a file manager are taken as a copy, whatever the manager proposes: a drop that
// the manager took for a move would make it delete the sources.
#include "batch/input_list.h"
#include "file_list_rows.h"
#include "gui/main_window.h"
#include "support/images.h"
#include "support/test_files.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

struct Offer {
  const char* name;
  Qt::DropActions possible;
  Qt::DropAction proposed;
  bool taken;
};

// A Shift-drag proposes a move; a plain one a copy; Ctrl+Shift a link.
const Offer kOffers[] = {
    {"move proposed (Shift)", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction, true},
    {"copy proposed", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction, true},
    {"link proposed", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::LinkAction, true},
    {"only a move possible", Qt::MoveAction, Qt::MoveAction, false},
};

}  // namespace

TEST(FileDrop, EveryStageOfADragIsAnsweredWithCopy) {
  ScratchFolder folder;
  const std::string source = folder.File("dragged.bmp");
  SaveBmp(MakeColourful(4, 4), source);
  for (const Offer& offer : kOffers) {
    const auto window = PreparedMainWindow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(source))});
    const QPoint inside(window->width() / 2, window->height() / 2);

    QDragEnterEvent enter(inside, offer.possible, &data, Qt::LeftButton, Qt::ShiftModifier);
    enter.setDropAction(offer.proposed);
    QCoreApplication::sendEvent(window.get(), &enter);
    QDragMoveEvent move(inside, offer.possible, &data, Qt::LeftButton, Qt::ShiftModifier);
    move.setDropAction(offer.proposed);
    QCoreApplication::sendEvent(window.get(), &move);
    QDropEvent drop(inside, offer.possible, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(offer.proposed);
    QCoreApplication::sendEvent(window.get(), &drop);
    QCoreApplication::processEvents();  // the files are added after the drop is answered

    for (const QDropEvent* event : {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
      EXPECT_EQ(event->isAccepted(), offer.taken) << offer.name;
      if (offer.taken) {
        EXPECT_EQ(event->dropAction(), Qt::CopyAction) << offer.name;
      }
    }
    EXPECT_EQ(RowCount(window->FileList()), offer.taken ? 1 : 0) << offer.name;
    EXPECT_TRUE(FileExists(source)) << offer.name;
  }
}
