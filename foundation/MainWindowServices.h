#pragma once
// What the windows below the shell share with the main window, which lives
// above them.
#include <QEvent>

// Posted to the active form window: refresh its hints and settings, and
// refresh its table after the main window changed its records.
// The numbers are the first user message + 400 and + 401 of the message table.
inline constexpr QEvent::Type RefreshSettingsEvent = QEvent::Type(1424);
inline constexpr QEvent::Type RefreshTableEvent = QEvent::Type(1425);

// A form window keeps its form-type row in this property.
inline constexpr char FormWindowTagProperty[] = "Tag";

// The one-shot requests that open the next client dialog on a given page.
enum class TClientDialogRequest { RoutingNumber, StateId, Customize, Instructions1098T, Setup1098 };
