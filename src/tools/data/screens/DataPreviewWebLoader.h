#pragma once

#include <memory>

class DataPreviewWebBackend;
class QWidget;

namespace DataPreviewWebLoader {

// Loads the web preview module on first use and makes a backend whose view is a child of `parent`;
// nothing when the module or the web engine is not available.
std::unique_ptr<DataPreviewWebBackend> create(QWidget* parent);

// Whether the web engine may start here: its sandbox does not run for root unless switched off.
bool sandboxCanStart();

// Whether the module has been loaded into this process.
bool isLoaded();

}  // namespace DataPreviewWebLoader
