#pragma once
// The copies a form prints, as rows its description carries and the caller
// hands to the GDI and PCL print dialogs: which box offers a copy, under
// which caption, and what it prints (form images or an overlay file).
#include <span>

// The boxes of the print dialogs a copy row fills.
enum class TCopyBox {
    A,             // no row: "Preprinted " + the form name, printed on preprinted paper
    B,
    C,
    D,
    One,
    Two,
    FourUp,
    BInstructions, // the instructions page printed with copy B
    CInstructions, // the instructions page printed with copy C
    PressureSeal,  // the pressure-seal mailer (system printer only)
    Summary,       // no row: "&Summary 1096", no images
    // What the instructions box and the mailer print instead while the
    // client suppresses the instructions (system printer only).
    BInstructionsSuppressed,
    PressureSealSuppressed,
    // The mailer addressed to the form's second person (the 1099-LTC's
    // insured): with this row the dialog asks first whom the mailer goes to,
    // and the PressureSeal row is the first person's.
    PressureSealSecondAddressee,
};

// A copy the system printer (or the PDF printer) draws from form images.
struct TImageCopy {
    TCopyBox Box;
    const char* Caption = nullptr; // nullptr: the dialog's own ("N/A", "Preprinted 1099-MISC", "INSTRUCTIONS" ...)
    const char* Images = nullptr;  // "MISI,MISB,LEGPSEAL|": the images, the last ended by a bar
    int Tag = 0;                   // 1: a recipient copy (a PDF each, e-delivery)
    int HelpContext = 0;           // 0: the box keeps its own
};

// A copy a PCL printer prints over an overlay of the program's forms folder.
struct TOverlayCopy {
    TCopyBox Box;
    const char* Caption = nullptr;
    const char* Overlay = nullptr; // "MISB.OVR"; nullptr: preprinted paper
};

struct TPrintedCopies {
    std::span<const TImageCopy> Images = {};     // none: the form does not print from form images
    std::span<const TOverlayCopy> Overlays = {}; // none: the form does not print over overlays
    const char* FourUpLabel = "4UP";  // the four-up copy's name in its job's title and message
    bool FourUpAlone = false;         // ticking the four-up clears the pressure-seal mailer as well
    bool FourUpOverlayOnly = false;   // PCL: the four-up copy prints only over its overlay
};

// The row of a box; nullptr when the copies have none.
template <typename TCopy>
const TCopy* FindCopy(std::span<const TCopy> copies, TCopyBox box)
{
    for (const TCopy& copy : copies)
        if (copy.Box == box)
            return &copy;
    return nullptr;
}
