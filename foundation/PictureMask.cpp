/*
 * Turns an input picture into a small matching program once, then runs typed text through it a
 * character at a time. TPictureParser reads the picture into a tree of nodes; the tree is compiled
 * to instructions and also yields the example text for messages. Fit keeps a list of threads, each
 * a place in the program with the text built so far, and hands back the text of the preferred one.
 * The validator runs the same Fit on an edit's input, so the edit shows the fitted text rather
 * than the typed one.
 */
#include "foundation/PictureMask.h"

#include <QLineEdit>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

enum class TPictureClass { Digit, Letter, UpperLetter, Any, Literal };

// The picture as a tree: read once, then compiled to a small program.
struct TPictureNode {
    // Optional, Star and Repeat have exactly one child. Alternatives has at least one, which
    // BuildExample relies on when it takes the front.
    enum Kind { Char, Sequence, Alternatives, Optional, Star, Repeat } NodeKind = Sequence;
    TPictureClass Class = TPictureClass::Literal;
    QChar Literal;
    int Count = 0;
    std::vector<TPictureNode> Children;
};

// Recursive descent: Alternatives splits at commas into Sequences, a Sequence gathers Items, and
// an Item may open a Group that starts over at Alternatives. FAt only moves forward.
class TPictureParser {
public:
    explicit TPictureParser(const QString& picture) : FText(picture) {}

    TPictureNode Parse()
    {
        TPictureNode node = Alternatives(QChar());
        if (FAt != FText.size())
            Fail();
        return node;
    }

private:
    [[noreturn]] void Fail() const
    {
        throw std::invalid_argument("picture mask does not parse: " + FText.toStdString());
    }
    bool AtEnd() const { return FAt >= FText.size(); }

    // Stops at the closing character without consuming it; Group does that. An empty branch is
    // kept as an empty Sequence, so "{a,}" takes an a or nothing.
    TPictureNode Alternatives(QChar closing)
    {
        TPictureNode node;
        node.NodeKind = TPictureNode::Alternatives;
        node.Children.push_back(Sequence(closing));
        while (!AtEnd() && FText[FAt] == u',') {
            ++FAt;
            node.Children.push_back(Sequence(closing));
        }
        return node;
    }

    TPictureNode Sequence(QChar closing)
    {
        TPictureNode node;
        // At the top level closing is the null character, so a ] or } there reaches the check
        // below and fails.
        while (!AtEnd() && FText[FAt] != u',' && FText[FAt] != closing) {
            if (FText[FAt] == u']' || FText[FAt] == u'}')
                Fail(); // closes a group that was not opened here
            node.Children.push_back(Item());
        }
        return node;
    }

    TPictureNode Group(QChar closing, TPictureNode::Kind kind)
    {
        TPictureNode inner = Alternatives(closing);
        if (AtEnd() || FText[FAt] != closing)
            Fail();
        ++FAt;
        if (kind == TPictureNode::Alternatives)
            return inner;
        TPictureNode node;
        node.NodeKind = kind;
        node.Children.push_back(std::move(inner));
        return node;
    }

    TPictureNode Item()
    {
        if (AtEnd())
            Fail();
        const QChar c = FText[FAt++];
        TPictureNode node;
        node.NodeKind = TPictureNode::Char;
        switch (c.unicode()) {
        case '#': node.Class = TPictureClass::Digit; return node;
        case '?': node.Class = TPictureClass::Letter; return node;
        case '&': node.Class = TPictureClass::UpperLetter; return node;
        case '@': node.Class = TPictureClass::Any; return node;
        // The character after ; loses its special meaning: ";#" is the literal #. A ; at the very
        // end has nothing to escape and fails.
        case ';':
            if (AtEnd())
                Fail();
            node.Literal = FText[FAt++];
            return node;
        case '[': return Group(u']', TPictureNode::Optional);
        case '{': return Group(u'}', TPictureNode::Alternatives);
        case '*': return Repetition();
        default: node.Literal = c; return node;
        }
    }

    // A count of -1 means no digits were read, which tells "*#" (Star) from "*0#" (a Repeat of
    // nothing). The count takes every digit that follows, so repeating a literal digit needs the
    // escape: "*3;5" is three fives.
    TPictureNode Repetition()
    {
        int count = -1;
        while (!AtEnd() && FText[FAt].isDigit())
            count = std::max(count, 0) * 10 + FText[FAt++].digitValue();
        TPictureNode node;
        node.NodeKind = count < 0 ? TPictureNode::Star : TPictureNode::Repeat;
        node.Count = count;
        node.Children.push_back(Item());
        return node;
    }

    // A reference, not a copy: the string passed in must outlive the parser.
    const QString& FText;
    qsizetype FAt = 0;
};

// Program of a backtracking-free matcher: every thread runs in step, the
// earlier thread winning when two reach the same place.
enum class TPictureOp { Char, Split, Jump, Match };

struct TPictureInstruction {
    TPictureOp Op = TPictureOp::Match;
    TPictureClass Class = TPictureClass::Literal;
    QChar Literal;
    int First = 0;  // Jump target; Split's preferred target
    int Second = 0; // Split's other target
};

// Appends the code of a node so that running off its end continues with whatever is appended next.
// Targets are indexes, and instructions are reached through code[...] each time, because appending
// may move the vector's storage.
void Compile(const TPictureNode& node, std::vector<TPictureInstruction>& code)
{
    auto append = [&code](TPictureOp op) {
        code.push_back({.Op = op, .Class = TPictureClass::Literal, .Literal = {}, .First = 0, .Second = 0});
        return int(code.size()) - 1;
    };
    switch (node.NodeKind) {
    case TPictureNode::Char: {
        const int at = append(TPictureOp::Char);
        code[at].Class = node.Class;
        code[at].Literal = node.Literal;
        break;
    }
    case TPictureNode::Sequence:
        for (const TPictureNode& child : node.Children)
            Compile(child, code);
        break;
    // For "a,b" the layout is 0 Split(1, 3), 1 Char a, 2 Jump 4, 3 Char b. The jumps are collected
    // because the end is known only after the last branch, which needs neither Split nor Jump.
    case TPictureNode::Alternatives: {
        std::vector<int> jumps;
        for (size_t i = 0; i < node.Children.size(); ++i) {
            const bool last = i + 1 == node.Children.size();
            const int split = last ? -1 : append(TPictureOp::Split);
            if (split >= 0)
                code[split].First = split + 1;
            Compile(node.Children[i], code);
            if (!last) {
                jumps.push_back(append(TPictureOp::Jump));
                code[split].Second = int(code.size());
            }
        }
        for (int jump : jumps)
            code[jump].First = int(code.size());
        break;
    }
    // First leads into the child, so taking the optional part is preferred to skipping it.
    case TPictureNode::Optional: {
        const int split = append(TPictureOp::Split);
        code[split].First = split + 1;
        Compile(node.Children.front(), code);
        code[split].Second = int(code.size());
        break;
    }
    // The Jump returns to the Split, which decides again before every round: "*#" becomes 0
    // Split(1, 3), 1 Char, 2 Jump 0.
    case TPictureNode::Star: {
        const int split = append(TPictureOp::Split);
        code[split].First = split + 1;
        Compile(node.Children.front(), code);
        code[append(TPictureOp::Jump)].First = split;
        code[split].Second = int(code.size());
        break;
    }
    // The child is written out Count times, so nested counts multiply: "*3{*2#}" gives six Char
    // instructions.
    case TPictureNode::Repeat:
        for (int i = 0; i < node.Count; ++i)
            Compile(node.Children.front(), code);
        break;
    }
}

struct TPictureThread {
    int Pc;
    QString Text;
};

using TPictureThreads = std::vector<TPictureThread>;

// taken receives the character to store, which can differ from c: & stores an upper-case letter,
// and a literal A typed as a is stored as A. It has a meaning only when the result is true.
bool PictureTakes(const TPictureInstruction& at, QChar c, QChar& taken)
{
    switch (at.Class) {
    case TPictureClass::Digit: taken = c; return c >= u'0' && c <= u'9';
    case TPictureClass::Letter: taken = c; return c.isLetter();
    case TPictureClass::UpperLetter: taken = c.toUpper(); return c.isLetter();
    case TPictureClass::Any: taken = c; return true;
    case TPictureClass::Literal:
        taken = at.Literal;
        return c == at.Literal || (c.isLetter() && c.toUpper() == at.Literal.toUpper());
    }
    return false;
}

// The example character of a place, or of a literal the literal itself.
QChar ExampleChar(const TPictureNode& node)
{
    switch (node.Class) {
    case TPictureClass::Digit: return u'9';
    case TPictureClass::Letter:
    case TPictureClass::UpperLetter: return u'A';
    case TPictureClass::Any: return u'X';
    case TPictureClass::Literal: return node.Literal;
    }
    return node.Literal;
}

// places collects each example character once, in order of first use, and leaves literals out:
// "*3#-&" gives "999-A" and "9A".
void BuildExample(const TPictureNode& node, QString& text, QString& places)
{
    switch (node.NodeKind) {
    case TPictureNode::Char:
        text += ExampleChar(node);
        if (node.Class != TPictureClass::Literal && !places.contains(ExampleChar(node)))
            places += ExampleChar(node);
        break;
    case TPictureNode::Sequence:
        for (const TPictureNode& child : node.Children)
            BuildExample(child, text, places);
        break;
    case TPictureNode::Alternatives: BuildExample(node.Children.front(), text, places); break;
    case TPictureNode::Optional:
    case TPictureNode::Star: break; // the shortest text that fits
    case TPictureNode::Repeat:
        for (int i = 0; i < node.Count; ++i)
            BuildExample(node.Children.front(), text, places);
        break;
    }
}

} // namespace

struct TPictureMask::TProgram {
    std::vector<TPictureInstruction> Code;
    QString Example;
    QString Places; // "9", "9A" ...

    // Follows Split and Jump to the instructions that take a character or end the match. Visiting
    // First before Second puts the threads in order of preference. seen lets the earlier thread
    // keep a place, and it also ends the recursion for a loop whose body can be empty, such as
    // "*[#]".
    void Add(TPictureThreads& threads, std::vector<bool>& seen, int pc, const QString& text) const
    {
        if (seen[pc])
            return;
        seen[pc] = true;
        const TPictureInstruction& at = Code[pc];
        switch (at.Op) {
        case TPictureOp::Jump: Add(threads, seen, at.First, text); break;
        case TPictureOp::Split:
            Add(threads, seen, at.First, text);
            Add(threads, seen, at.Second, text);
            break;
        default: threads.push_back({pc, text}); break;
        }
    }

    TPictureThreads Start() const
    {
        TPictureThreads threads;
        std::vector<bool> seen(Code.size());
        Add(threads, seen, 0, QString());
        return threads;
    }

    // Threads at Match are dropped, as the text goes on past them. An empty result means that no
    // thread takes c. Pc + 1 stays in range because the program ends with Match.
    TPictureThreads Step(const TPictureThreads& threads, QChar c) const
    {
        TPictureThreads next;
        std::vector<bool> seen(Code.size());
        for (const TPictureThread& thread : threads) {
            const TPictureInstruction& at = Code[thread.Pc];
            QChar taken;
            if (at.Op == TPictureOp::Char && PictureTakes(at, c, taken))
                Add(next, seen, thread.Pc + 1, thread.Text + taken);
        }
        return next;
    }

    // The literal every thread waits for; none when any can take more or stop.
    std::optional<QChar> OnlyLiteral(const TPictureThreads& threads) const
    {
        std::optional<QChar> literal;
        for (const TPictureThread& thread : threads) {
            const TPictureInstruction& at = Code[thread.Pc];
            if (at.Op != TPictureOp::Char || at.Class != TPictureClass::Literal)
                return std::nullopt;
            if (literal && *literal != at.Literal)
                return std::nullopt;
            literal = at.Literal;
        }
        return literal;
    }
};

// Match goes in after the whole tree, so each branch that runs to its end arrives there.
TPictureMask::TPictureMask(const QString& picture) : FPicture(picture), FProgram(std::make_unique<TProgram>())
{
    const TPictureNode tree = TPictureParser(picture).Parse();
    Compile(tree, FProgram->Code);
    FProgram->Code.push_back({.Op = TPictureOp::Match, .Class = TPictureClass::Literal, .Literal = {}, .First = 0, .Second = 0});
    BuildExample(tree, FProgram->Example, FProgram->Places);
}

// Defined here because unique_ptr needs the complete TProgram to delete it.
TPictureMask::~TPictureMask() = default;

// With the telephone picture, typing 2 leaves just the branch that starts with a digit; after 217
// that thread waits for "-", which is filled in when 5 arrives. A refused text comes back
// unchanged. Literals still due after the last character are not added: 217 stays 217 and is
// Partial.
TPictureMask::TFit TPictureMask::Fit(QString& text) const
{
    TPictureThreads threads = FProgram->Start();
    for (QChar c : text) {
        TPictureThreads next = FProgram->Step(threads, c);
        // Fill in the literals the picture insists on before this character,
        // but never a digit or letter before one of its kind: that character
        // was meant for the literal's place, so it is mistyped, and typing
        // past the literal would store what was never typed (1989 as 1998).
        for (size_t filled = 0; next.empty() && filled < FProgram->Code.size(); ++filled) {
            const std::optional<QChar> literal = FProgram->OnlyLiteral(threads);
            if (!literal || (literal->isDigit() && c.isDigit()) || (literal->isLetter() && c.isLetter()))
                break;
            // The literal is stepped through like a typed character, so each thread's text gains
            // it, and then c is tried again. Several literals in a row take several rounds:
            // "(2175" gets ")" and then a blank before the 5.
            threads = FProgram->Step(threads, *literal);
            next = FProgram->Step(threads, c);
        }
        if (next.empty())
            return TFit::Refused;
        threads = std::move(next);
    }
    // A match counts as Complete even when threads before it could still take more text.
    for (const TPictureThread& thread : threads)
        if (FProgram->Code[thread.Pc].Op == TPictureOp::Match) {
            text = thread.Text;
            return TFit::Complete;
        }
    // threads is not empty here: Start gives at least one thread, and an empty step has already
    // been refused.
    text = threads.front().Text;
    return TFit::Partial;
}

QString TPictureMask::Example() const
{
    return FProgram->Example;
}

// For 217 and the telephone picture this gives "'217' is not complete: type it as (999) 999-9999,
// where 9 is a digit". A picture of literals alone has no places and gets no "where" part.
QString TPictureMask::IncompleteMessage(const QString& text) const
{
    QStringList places;
    for (QChar place : FProgram->Places)
        places << (place == u'9'   ? QStringLiteral("9 is a digit")
                   : place == u'A' ? QStringLiteral("A a letter")
                                   : QStringLiteral("X any character"));
    QString message = u'\'' + text + QStringLiteral("' is not complete: type it as ") + FProgram->Example;
    if (!places.isEmpty())
        message += QStringLiteral(", where ") + places.join(QStringLiteral(" and "));
    return message;
}

TPictureValidator::TPictureValidator(const QString& picture, QObject* parent) : QValidator(parent), FMask(picture)
{
}

QValidator::State TPictureValidator::validate(QString& input, int& position) const
{
    QString fitted = input;
    const TPictureMask::TFit fit = FMask.Fit(fitted);
    const auto* edit = qobject_cast<const QLineEdit*>(parent());
    // Filled-in literals must not carry the text past the edit's length.
    if (fit == TPictureMask::TFit::Refused || (edit && fitted.size() > edit->maxLength()))
        return Invalid;
    // The cursor moves by what was filled in before it: the part to its left is fitted alone, and
    // the new length is the position. With 2175 and the cursor at 4, head becomes 217-5 and the
    // cursor goes to 5.
    QString head = input.left(position);
    FMask.Fit(head);
    position = int(std::min(head.size(), fitted.size()));
    input = fitted;
    return fit == TPictureMask::TFit::Complete ? Acceptable : Intermediate;
}

#include "moc_PictureMask.cpp"
