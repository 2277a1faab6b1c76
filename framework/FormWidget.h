#pragma once
// Inside the framework only: the QWidget that shows a TForm. It turns Qt's paint, input and
// drop events into the form's calls, and copies the back buffer to the window.

#include <QWidget>

class QImage;
class QKeyEvent;
class QMouseEvent;
class QRegion;
class TForm;

class TFormWidget final : public QWidget {
public:
    explicit TFormWidget(TForm& form);

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    bool event(QEvent* e) override;
#endif
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    // The menu opens on the right button's release instead (see TForm::AfterRelease).
    void contextMenuEvent(QContextMenuEvent* e) override;

    void keyPressEvent(QKeyEvent* e) override;
    // Tab and Shift+Tab belong to the table (see OnKeyDown).
    bool focusNextPrevChild(bool) override;
    // The table draws its own keyboard cursor, the same with or without the focus: Qt's
    // repaint of the whole window at each focus change, the first just after the first
    // frame, would only show the same pixels again.
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

    // The game only reads a dropped file, so it takes a copy and never a move: after a
    // move the file manager may delete the source.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Brings the back buffer up to date where the window system asks for pixels.
    void Compose(const QRegion& region);
    // The first frame, composed straight into the image that the window system shows: the
    // back buffer would only be written to be copied there.
    bool PaintFirstFrame(const QRegion& region);
    // Copies the back buffer to the window, one buffer pixel to one device pixel.
    void Blit(const QRegion& region);
    // The keys that open the context menu in every desktop program.
    static bool OpensMenu(const QKeyEvent* e);
    void Press(QMouseEvent* e, bool dbl);

    TForm& FForm;
};
