#include "data/TeachersDocument.h"

#include <string>
#include <string_view>

namespace zz {
namespace {

std::string_view asChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool holds(std::string_view bytes, std::string_view part) {
  return bytes.find(part) != std::string_view::npos;
}

// `name` as the older Office files' directory writes it: UTF-16, little-endian.
std::string utf16Le(std::string_view name) {
  std::string out;
  for (const char c : name) {
    out += c;
    out += '\0';
  }
  return out;
}

const Complaint kTextHow{
    "enregistrez-le en texte : dans Word, Fichier > Enregistrer sous > Texte brut (.txt) ; "
    "dans LibreOffice, Fichier > Enregistrer sous > Texte (.txt) ; dans Pages, Fichier > "
    "Exporter vers > Texte brut",
    "save it as text: in Word, File > Save As > Plain Text (.txt); in LibreOffice, File > Save "
    "As > Text (.txt); in Pages, File > Export To > Plain Text"};

const Complaint kSheetHow{
    "enregistrez-le en CSV, une liste par colonne, son nom en première ligne : dans Excel, "
    "Fichier > Enregistrer sous > CSV ; dans LibreOffice, Fichier > Enregistrer sous > Texte "
    "CSV (.csv) ; dans Numbers, Fichier > Exporter vers > CSV",
    "save it as CSV, one list a column, its label in the first row: in Excel, File > Save As > "
    "CSV; in LibreOffice, File > Save As > Text CSV (.csv); in Numbers, File > Export To > CSV"};

Complaint advice(std::string_view french, std::string_view english, const Complaint& how) {
  return {"c'est " + std::string(french) + ", pas du texte ; " + how.french,
          "this is " + std::string(english) + ", not text; " + how.english};
}

// A zip: OpenDocument names its kind in its first entry, "mimetype"; Office Open XML and
// Apple's iWork by the entries' names.
std::optional<Complaint> zipAdvice(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 200);
  if (holds(head, "application/vnd.oasis.opendocument.text")) {
    return advice("un document LibreOffice (.odt)", "a LibreOffice document (.odt)", kTextHow);
  }
  if (holds(head, "application/vnd.oasis.opendocument.spreadsheet")) {
    return advice("un classeur LibreOffice (.ods)", "a LibreOffice spreadsheet (.ods)", kSheetHow);
  }
  if (holds(bytes, "word/")) {
    return advice("un document Word (.docx)", "a Word document (.docx)", kTextHow);
  }
  if (holds(bytes, "xl/")) {
    return advice("un classeur Excel (.xlsx)", "an Excel spreadsheet (.xlsx)", kSheetHow);
  }
  if (holds(bytes, "Index/") || holds(bytes, ".iwa")) {
    return advice("un document Pages ou Numbers", "a Pages or Numbers document", kTextHow);
  }
  if (holds(bytes, "ppt/") || holds(head, "opendocument.presentation")) {
    return advice("une présentation", "a presentation", kTextHow);
  }
  return advice("un fichier compressé (zip)", "a compressed file (zip)", kTextHow);
}

std::optional<Complaint> oldOfficeAdvice(std::string_view bytes) {
  if (holds(bytes, utf16Le("WordDocument"))) {
    return advice("un document Word (.doc)", "a Word document (.doc)", kTextHow);
  }
  if (holds(bytes, utf16Le("Workbook")) || holds(bytes, utf16Le("Book"))) {
    return advice("un classeur Excel (.xls)", "an Excel spreadsheet (.xls)", kSheetHow);
  }
  return advice("un document Office (.doc, .xls ou .ppt)",
                "an Office document (.doc, .xls or .ppt)", kTextHow);
}

}  // namespace

std::optional<Complaint> documentAdvice(std::span<const std::uint8_t> bytes) {
  const std::string_view text = asChars(bytes);
  if (text.starts_with("PK\x03\x04")) return zipAdvice(text);
  if (text.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return oldOfficeAdvice(text);
  if (text.starts_with("{\\rtf")) {
    return Complaint{
        "c'est du texte mis en forme (RTF), pas du texte brut ; dans TextEdit, Format > "
        "Convertir au format texte, puis enregistrez ; ou " +
            kTextHow.french,
        "this is formatted text (RTF), not plain text; in TextEdit, Format > Make Plain Text, "
        "then save; or " +
            kTextHow.english};
  }
  if (text.starts_with("%PDF-")) {
    return Complaint{
        "c'est un PDF, fait pour l'impression ; ouvrez le document d'où il vient "
        "et " +
            kTextHow.french,
        "this is a PDF, made for printing; open the document it was made from "
        "and " +
            kTextHow.english};
  }
  return std::nullopt;
}

}  // namespace zz
