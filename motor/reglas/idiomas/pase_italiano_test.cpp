#include "motor/reglas/idiomas/pase_italiano.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

namespace motor {
namespace {

void del_ocr(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
             std::vector<Tramo>& tramos) {
  detectar_en_italiano(texto, palabras, catalogo, tramos, true);
}
void sin_ocr(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
             std::vector<Tramo>& tramos) {
  detectar_en_italiano(texto, palabras, catalogo, tramos);
}

// With the words' shapes, as a run hands them in: the walk that reads them answers the same.
void con_formas(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
                std::vector<Tramo>& tramos) {
  detectar_en_italiano(texto, palabras, catalogo, tramos, false, formas_de_las_palabras(texto, palabras));
}

struct Caso {
  std::string texto, esperado;
};

void comprobar(std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) {
    EXPECT_EQ(tramos_del_pase(sin_ocr, c.texto), c.esperado) << c.texto;
    EXPECT_EQ(tramos_del_pase(con_formas, c.texto), c.esperado) << c.texto;
  }
}

TEST(PaseItaliano, SinPalabrasNoHayTramos) { comprobar({{"", ""}, {" \n", ""}}); }

// The walk learns what a word may open once, from its bytes, and reads its neighbours at
// every occurrence: a word first met where no rule fires opens its rule further on, and a
// word at the text's end opens none. A greeting written with three combining accents on
// each letter folds to the greeting in more bytes than the walk reads ahead of its
// neighbours, and is read at them.
TEST(PaseItaliano, CadaAparicionDeUnaPalabraLeeSusVecinas) {
  std::string acentuada;
  for (const char c : std::string_view("Buongiorno")) acentuada += std::string(1, c) + "\xCC\x81\xCC\x81\xCC\x81";
  ASSERT_GT(acentuada.size(), 64u);
  comprobar({
      {"Ciao.\n" + acentuada + " Marco,\nsono io", "236:1:Marco"},
      {"Buongiorno a tutti.\nBuongiorno Marco,", "236:1:Marco"},
      {"Buongiorno", ""},
      {"la via e lunga. Via Roma 12", "238:1:Via Roma 12"},
      {"Via Roma", ""},
      {"\xC3\x80ncora Via Roma 5", "238:1:Via Roma 5"},
      {"il dott. Marco Rossi", "236:1:Marco Rossi"},
      {"il dott.", ""},
      {"Data e ancora Data di nascita: 12/03/2024", "235:1:12/03/2024"},
      {"Data: 12/03/2024", "235:1:12/03/2024"},
      {"Rossi SRL", "237:1:Rossi SRL"},
  });
}

TEST(PaseItaliano, CodigoPostalLugarYProvincia) {
  comprobar({
      {"Residente in 00100 Roma (RM).", "238:1:00100 Roma (RM)"},
      {"Residente in 00100 Roma  (RM).", "238:1:00100 Roma"},
      {"Residente in 00100 Roma.", "238:1:00100 Roma"},
      {"Residente in 00010 Roma.", "238:1:00010 Roma"},
      {"Residente in 00009 Roma.", ""},
      {"Residente in 98169 Roma.", ""},
      {"Residente in 20121\nMilano", ""},
      {"00100 Roma (RM)", ""},
      {"Ordine 00100 Roma", ""},
      {"CAP 20121 Reggio nell Emilia", "238:1:20121 Reggio nell Emilia"},
      {"CAP 20121 Milano Tel 02", "238:1:20121 Milano"},
  });
}

TEST(PaseItaliano, CallesConNumeroDeCasa) {
  comprobar({
      {"Via Garibaldi 12, 20121 Milano (MI)", "238:1:Via Garibaldi 12|238:1:20121 Milano (MI)"},
      {"Via Roma 12A", "238:1:Via Roma 12A"},
      {"Pza. Duomo 1", "238:1:Pza. Duomo 1"},
      {"Via Roma 12345", ""},
      {"Via Roma civico 7", "238:1:Via Roma civico 7"},
      {"Corso di Porta Romana n. 5", "238:1:Corso di Porta Romana n. 5"},
      {"Piazza dell'Unità 3", "238:1:Piazza dell'Unità 3"},
      {"Via Roma\n12", ""},
  });
}

TEST(PaseItaliano, UnaOLeidaPorElOcrCierraLaVia) {
  const struct {
    std::string texto, esperado_ocr, esperado;
  } casos[] = {
      {"Via Giuseppe Verdi O, Milano", "238:1:Via Giuseppe Verdi O", ""},
      {"Via Giuseppe Verdi O", "238:1:Via Giuseppe Verdi O", ""},
      {"Via Roma O, Milano", "238:1:Via Roma O", ""},
      {"Via O, Milano", "", ""},
      {"Via Giuseppe Verdi O Milano", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(tramos_del_pase(del_ocr, c.texto), c.esperado_ocr) << c.texto;
    EXPECT_EQ(tramos_del_pase(sin_ocr, c.texto), c.esperado) << c.texto;
  }
}

TEST(PaseItaliano, EmpresasAnteFormaJuridica) {
  comprobar({
      {"Rossi Costruzioni SRL", "237:1:Rossi Costruzioni SRL"},
      {"Rossi Costruzioni S.r.l.", "237:1:Rossi Costruzioni S.r.l."},
      {"Rossi Costruzioni srl", ""},
      {"Rossi Costruzioni SPA", ""},
      {"Rossi Costruzioni S.p.A.", "237:1:Rossi Costruzioni S.p.A."},
      {"Bianchi Servizi SAS", "237:1:Bianchi Servizi SAS"},
      {"Bianchi Servizi Sas", ""},
  });
}

TEST(PaseItaliano, PersonasTrasSaludoYTitulo) {
  comprobar({
      {"Buongiorno Luca Verdi,\ncome sta?", "236:1:Luca Verdi"},
      {"Cara Giulia Neri,\ngrazie.", "236:1:Giulia Neri"},
      {"Buongiorno a tutti,\ngrazie.", ""},
      {"Detto questo. Ciao Luca Verdi", ""},
      {"il dott. Marco Rossi", "236:1:Marco Rossi"},
      {"Sig.ra Giulia Bianchi", "236:1:Giulia Bianchi"},
      {"Grazie, Sig. Mario Rossi.", "236:1:Mario Rossi"},
      {"Sig. Mario", ""},
      {"il dott. Responsabile Unico", ""},
      // A form of address read again further on, after another word or another courtesy.
      {"Sig. Mario Rossi e il dott. Luca Verdi. Grazie, Sig. Paolo Neri",
       "236:1:Mario Rossi|236:1:Luca Verdi|236:1:Paolo Neri"},
  });
}

TEST(PaseItaliano, Fechas) {
  comprobar({
      {"nato il 04/07/1975", "235:1:04/07/1975"},
      {"firmato il 5 maggio 2024.", "235:1:5 maggio 2024"},
  });
}

}  // namespace
}  // namespace motor
