#pragma once

namespace gm {

class LanguageTexts;
class PageLayoutValues;
struct LayoutKeptValues;

// What the main window knows of a page. A page owns its controls inside its gbPage<n> box; the
// window creates it once at start-up (one registration line in MainWindow::createPages), runs
// its part of every layout and language pass, and asks it to show the working copies after
// every whole-image read, reset and configuration load.
class Page {
public:
    virtual ~Page() = default;

    // This page's keys of the page layout in force.
    virtual void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) = 0;
    // The language's texts and font.
    virtual void applyTexts(const LanguageTexts& texts) = 0;
    // Every control from the working copies; sends nothing (BulkTransfer is set meanwhile).
    virtual void RefreshUI() = 0;
    // Its page button was clicked and the page is now shown.
    virtual void pageOpened() {}
};

} // namespace gm
