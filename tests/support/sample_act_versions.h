// The sample act 1998 poz. 34 as later compiles of a library may hold it: with a chapter added, and
// with a chapter and its attachment gone. Tests of a work's places inside an act compile these in
// place of the sample's own text.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace lumo::test {

// 1998 poz. 34 as the samples have it: two chapters in its first division ("DZIAŁ I"), two
// divisions more, then its attachment.
inline std::string SampleAct34() {
  std::ifstream in(std::string(std::getenv("LUMO_SOURCE_DIR")) + "/samples/acts/1998_34.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// With a third chapter in its first division, after Art. 4, before "DZIAŁ II".
inline std::string SampleAct34WithAThirdChapter() {
  std::string text = SampleAct34();
  text.insert(text.find("                                DZIAŁ II\n"),
              "                               Rozdział 3\n                              Finansowanie\n\n"
              "                                Art. 4a.\nBiblioteka gminna jest finansowana z budżetu gminy.\n\n");
  return text;
}

// With Art. 4 in fourteen numbered paragraphs, which a sheet's text cannot show whole: going to the
// article brings it to the text's top.
inline std::string SampleAct34WithALongArticle4() {
  std::string text = SampleAct34();
  const std::string old = "Bibliotekę gminną prowadzi kierownik powoływany przez wójta, burmistrza\nalbo prezydenta miasta.\n";
  std::string paragraphs;
  for (int i = 1; i <= 14; ++i) {
    paragraphs += std::to_string(i) + ". Kierownik biblioteki gminnej wykonuje zadanie nr " + std::to_string(i) +
                  " określone w regulaminie\n   biblioteki, zatwierdzonym przez radę gminy.\n";
  }
  return text.replace(text.find(old), old.size(), paragraphs);
}

// `text` (the sample's 1998 poz. 34 by default) with an article added before Art. 4 in its second
// chapter ("Art. 3a.", in four points), and one before Art. 5 at the top of its second division
// ("Art. 4b.").
inline std::string SampleAct34WithArticlesAdded(std::string text = SampleAct34()) {
  text.insert(text.find("                                Art. 4.\n"),
              "                                Art. 3a.\nBiblioteka gminna prowadzi katalogi swoich zbiorów:\n"
              "   1) alfabetyczny,\n   2) rzeczowy,\n   3) czasopism,\n   4) zbiorów specjalnych.\n\n");
  text.insert(text.find("                                Art. 5.\n"),
              "                                Art. 4b.\nZbiory gromadzi się zgodnie z potrzebami mieszkańców.\n\n");
  return text;
}

// `text` (the sample's 1998 poz. 34 by default) without Art. 4 (its second chapter then holds Art. 3
// alone).
inline std::string SampleAct34WithoutArticle4(std::string text = SampleAct34()) {
  const size_t article = text.find("                                Art. 4.\n");
  text.erase(article, text.find("                                DZIAŁ II\n") - article);
  return text;
}

// Without its second chapter (its articles then stand in the first) and without its attachment.
inline std::string SampleAct34WithoutAChapterAndItsAttachment() {
  std::string text = SampleAct34();
  const size_t chapter = text.find("                               Rozdział 2\n");
  text.erase(chapter, text.find("                                Art. 3.") - chapter);
  return text.substr(0, text.find("\n\n\n\nZałącznik nr 1")) + "\n";
}

// With its last division an amending one, as amending acts are written: its Art. 6a and Art. 6b
// give new wordings of articles of other acts, the Art. 7 of each among them (Art. 6b quotes an Art.
// 7 twice, of two acts), before the act's own Art. 7, whose heading has a no-break space after "Art.".
inline std::string SampleAct34WithAnAmendingDivision() {
  std::string text = SampleAct34();
  const std::string own = "                                Art. 7.\n";
  return text.replace(
      text.find(own), own.size(),
      "                                Art. 6a.\n"
      "W ustawie z dnia 7 października 1992 r. o zbiorach publicznych (Dz.U. Nr 85,\n"
      "poz. 429) wprowadza się następujące zmiany:\n"
      "   1) art. 6 i 7 otrzymują brzmienie:\n"
      "       \"Art. 6. Zbiory publiczne gromadzi się zgodnie z potrzebami mieszkańców.\n"
      "       Art. 7. § 1. Zbiory publiczne udostępnia się bezpłatnie.\n"
      "       § 2. Minister właściwy do spraw kultury określi, w drodze\n"
      "       rozporządzenia, zasady udostępniania zbiorów.\",\n"
      "   2) w art. 9 skreśla się ust. 2.\n\n"
      "                                Art. 6b.\n"
      "W ustawach wprowadza się następujące zmiany:\n"
      "   1) w ustawie z dnia 3 marca 1995 r. o czytelniach (Dz.U. Nr 40, poz. 201)\n"
      "   art. 5 i 7 otrzymują brzmienie:\n"
      "       \"Art. 5. Czytelnię tworzy rada gminy.\n"
      "       Art. 7. Czytelnia udostępnia zbiory na miejscu.\",\n"
      "   2) w ustawie z dnia 9 maja 1996 r. o archiwach (Dz.U. Nr 60, poz. 280)\n"
      "   art. 6 i 7 otrzymują brzmienie:\n"
      "       \"Art. 6. Archiwum gromadzi akta gminy.\n"
      "       Art. 7. Archiwum udostępnia akta w pracowni.\".\n\n"
      "                                Art.\u00a07.\n");
}

// `text` with an article added before the own Art. 7 ("Art. 6c.", in two points).
inline std::string SampleAct34WithAnArticleBefore7(std::string text) {
  const size_t own = text.find("                                Art.\u00a07.\n");
  return text.insert(own, "                                Art. 6c.\nPrzepisy wykonawcze wydaje:\n"
                          "   1) minister,\n   2) wojewoda.\n\n");
}

// With Art. 4 moved from its second chapter to the top of its second division, before Art. 5.
inline std::string SampleAct34WithArticle4Moved() {
  std::string text = SampleAct34();
  const size_t from = text.find("                                Art. 4.\n");
  const size_t end = text.find("                                DZIAŁ II\n");
  const std::string article = text.substr(from, end - from);
  text.erase(from, end - from);
  return text.insert(text.find("                                Art. 5.\n"), article);
}

}  // namespace lumo::test
