/*
 * Recognises a document that isn't plain text by its opening bytes and answers with a line, in
 * French and English, on how to save it as text or CSV. The opening bytes settle the container;
 * for a zip or an older Office file, names found inside then settle the kind. Each kind supplies
 * the first half of the sentence, and advice() adds the second half that suits a text or a sheet.
 */
#include "data/TeachersDocument.h"

#include <string>
#include <string_view>

namespace zz {
namespace {

// Copies nothing: the view is good only while `bytes` lives.
std::string_view asChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool holds(std::string_view bytes, std::string_view part) {
  return bytes.find(part) != std::string_view::npos;
}

// `name` as the older Office files' directory writes it: UTF-16, little-endian.
std::string utf16Le(std::string_view name) {
  // Right for ASCII names only, where the high byte is 0: "Book" becomes 42 00 6F 00 6F 00 6B 00.
  std::string out;
  for (const char c : name) {
    out += c;
    out += '\0';
  }
  return out;
}

// These endings start in lower case because they continue a sentence begun by a Kind.
constexpr std::string_view kTextHowFrench =
    "enregistrez-le en texte : dans Word, Fichier > Enregistrer sous > Texte brut (.txt) ; "
    "dans LibreOffice, Fichier > Enregistrer sous > Texte (.txt) ; dans Pages, Fichier > "
    "Exporter vers > Texte brut";
constexpr std::string_view kTextHowEnglish =
    "save it as text: in Word, File > Save As > Plain Text (.txt); in LibreOffice, File > Save "
    "As > Text (.txt); in Pages, File > Export To > Plain Text";
constexpr std::string_view kSheetHowFrench =
    "enregistrez-le en CSV, une liste par colonne, son nom en première ligne : dans Excel, "
    "Fichier > Enregistrer sous > CSV ; dans LibreOffice, Fichier > Enregistrer sous > Texte "
    "CSV (.csv) ; dans Numbers, Fichier > Exporter vers > CSV";
constexpr std::string_view kSheetHowEnglish =
    "save it as CSV, one list a column, its label in the first row: in Excel, File > Save As > "
    "CSV; in LibreOffice, File > Save As > Text CSV (.csv); in Numbers, File > Export To > CSV";

// What a document is, and whether it is a spreadsheet, saved as CSV rather than as text.
struct Kind {
  // Both are views, so they must point at text that outlives the Kind, as string literals do. Each
  // must end ready for the saving advice to follow, blank included.
  std::string_view french;
  std::string_view english;
  bool sheet = false;
};

// The line for a document of the kind: what it is, then how to save it.
Complaint advice(const Kind& kind) {
  std::string french(kind.french);
  std::string english(kind.english);
  french += kind.sheet ? kSheetHowFrench : kTextHowFrench;
  english += kind.sheet ? kSheetHowEnglish : kTextHowEnglish;
  return {std::move(french), std::move(english)};
}

// A zip: OpenDocument names its kind in its first entry, "mimetype"; Office Open XML and
// Apple's iWork by the entries' names.
Kind zipKind(std::string_view bytes) {
  // OpenDocument stores the mimetype entry uncompressed at the front, so its text can be read here
  // without unzipping. Looking no further keeps the same words deeper in another zip from
  // counting.
  const std::string_view head = bytes.substr(0, 200);
  if (holds(head, "application/vnd.oasis.opendocument.text")) {
    return {"c'est un document LibreOffice (.odt), pas du texte ; ",
            "this is a LibreOffice document (.odt), not text; "};
  }
  if (holds(head, "application/vnd.oasis.opendocument.spreadsheet")) {
    return {"c'est un classeur LibreOffice (.ods), pas du texte ; ",
            "this is a LibreOffice spreadsheet (.ods), not text; ", true};
  }
  // A zip keeps its entries' names uncompressed even where their contents are packed, so a plain
  // search of the bytes finds them. The first match wins, so the order of these tests matters.
  if (holds(bytes, "word/")) {
    return {"c'est un document Word (.docx), pas du texte ; ",
            "this is a Word document (.docx), not text; "};
  }
  if (holds(bytes, "xl/")) {
    return {"c'est un classeur Excel (.xlsx), pas du texte ; ",
            "this is an Excel spreadsheet (.xlsx), not text; ", true};
  }
  // These names are common to Pages and Numbers and don't tell one from the other; `sheet` stays
  // false, so the advice is the one for text.
  if (holds(bytes, "Index/") || holds(bytes, ".iwa")) {
    return {"c'est un document Pages ou Numbers, pas du texte ; ",
            "this is a Pages or Numbers document, not text; "};
  }
  if (holds(bytes, "ppt/") || holds(head, "opendocument.presentation")) {
    return {"c'est une présentation, pas du texte ; ", "this is a presentation, not text; "};
  }
  // No known name was found: the file is described only as a zip, with the advice for text.
  return {"c'est un fichier compressé (zip), pas du texte ; ",
          "this is a compressed file (zip), not text; "};
}

Kind oldOfficeKind(std::string_view bytes) {
  if (holds(bytes, utf16Le("WordDocument"))) {
    return {"c'est un document Word (.doc), pas du texte ; ",
            "this is a Word document (.doc), not text; "};
  }
  // The search minds capitals, so "Book" isn't found within "Workbook" and each name needs its own
  // test.
  if (holds(bytes, utf16Le("Workbook")) || holds(bytes, utf16Le("Book"))) {
    return {"c'est un classeur Excel (.xls), pas du texte ; ",
            "this is an Excel spreadsheet (.xls), not text; ", true};
  }
  // Neither a Word nor an Excel name was found, so the line names all three formats and gives the
  // advice for text.
  return {"c'est un document Office (.doc, .xls ou .ppt), pas du texte ; ",
          "this is an Office document (.doc, .xls or .ppt), not text; "};
}

}  // namespace

std::optional<Complaint> documentAdvice(std::span<const std::uint8_t> bytes) {
  const std::string_view text = asChars(bytes);
  if (text.starts_with("PK\x03\x04")) return advice(zipKind(text));
  if (text.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return advice(oldOfficeKind(text));
  if (text.starts_with("{\\rtf")) {
    // The text ends in "ou" and "or" so that the general advice for text follows as a second way
    // to do it.
    return advice(
        {"c'est du texte mis en forme (RTF), pas du texte brut ; dans TextEdit, Format "
         "> Convertir au format texte, puis enregistrez ; ou ",
         "this is formatted text (RTF), not plain text; in TextEdit, Format > Make "
         "Plain Text, then save; or "});
  }
  if (text.starts_with("%PDF-")) {
    // The saving advice that follows speaks of the source document, not the PDF, hence the closing
    // "et" and "and".
    return advice({"c'est un PDF, fait pour l'impression ; ouvrez le document d'où il vient et ",
                   "this is a PDF, made for printing; open the document it was made from and "});
  }
  // Empty input and files shorter than a signature end here too, since starts_with fails on them.
  return std::nullopt;
}

}  // namespace zz
