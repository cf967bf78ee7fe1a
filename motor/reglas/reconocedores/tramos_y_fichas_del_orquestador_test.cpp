/*
 * Checks the four routines against short literal texts, and ties the whole-word test to a veiled
 * word list, whose entries are unveiled one after another into a collector and then tried as
 * prefixes of a text. The accepted and rejected e-mail forms go through a helper that makes the
 * whole string one span, so an expected value shows only what the splitting does.
 */
#include "motor/reglas/reconocedores/tramos_y_fichas_del_orquestador.h"

#include <gtest/gtest.h>

#include "motor/nucleo/categorias.h"
#include "motor/texto/velo.h"
#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

TEST(TramosYFichasDelOrquestador, EmpiezaPorPalabraEntera) {
  EXPECT_EQ(empieza_por_palabra("Calle Mayor", "Calle"), 5u);
  EXPECT_EQ(empieza_por_palabra("Calle", "Calle"), 5u);
  EXPECT_EQ(empieza_por_palabra("Calle, 3", "Calle"), 5u);
  EXPECT_FALSE(empieza_por_palabra("Calles", "Calle"));
  EXPECT_FALSE(empieza_por_palabra("calle", "Calle"));
  EXPECT_FALSE(empieza_por_palabra("Call", "Calle"));
  EXPECT_FALSE(empieza_por_palabra("Calle\xC3\xB1", "Calle"));  // a letter outside ASCII goes on with the word
}

TEST(TramosYFichasDelOrquestador, PalabrasConSuPosicion) {
  // Offsets are in bytes: the address fills 2-9, the tab 10, "dijo" 11-14 and the em space three
  // bytes, 15-17, so "hola" starts at 18.
  const std::string texto = "  ana@x.es\tdijo\xE2\x80\x83hola\n";
  const std::vector<PalabraConPosicion> p = palabras_con_posicion(texto);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].inicio, 2u);
  EXPECT_EQ(p[0].palabra, "ana@x.es");
  EXPECT_EQ(p[1].palabra, "dijo");
  EXPECT_EQ(p[2].inicio, 18u);
  EXPECT_EQ(p[2].palabra, "hola");
  EXPECT_TRUE(palabras_con_posicion(" \n ").empty());
}

std::vector<std::vector<std::string>> partes(const std::string& correo) {
  const Tramo t{0, correo.size(), categoria::kCorreo, 2, 0};
  return partes_del_usuario_de_correo(correo, std::span<const Tramo>(&t, 1));
}

TEST(TramosYFichasDelOrquestador, PartesDelUsuarioDeCorreo) {
  using Partes = std::vector<std::vector<std::string>>;
  EXPECT_EQ(partes("ana.gil@empresa.es"), (Partes{{"ana", "gil"}}));
  EXPECT_EQ(partes("Jos\xC3\xA9-Lopez_Ruiz@correo.com"), (Partes{{"jose", "lopez", "ruiz"}}));
  EXPECT_EQ(partes("ana.gil\xEF\xBC\xA0" "empresa.es"), (Partes{{"ana", "gil"}}));  // a fullwidth at sign
  EXPECT_EQ(partes("ana@empresa.es"), Partes{});         // one piece
  EXPECT_EQ(partes("a.gil@empresa.es"), Partes{});       // a one-letter piece
  EXPECT_EQ(partes("ana.gil2@empresa.es"), Partes{});    // a digit
  EXPECT_EQ(partes("ana..gil@empresa.es"), Partes{});    // an empty piece counts
  EXPECT_EQ(partes("ana.pardo@pardo.es"), Partes{});     // a piece of the domain
  EXPECT_EQ(partes("jo.gil@jo.es"), (Partes{{"jo", "gil"}}));  // two letters inside it do not count
  EXPECT_EQ(partes("a.b.c.d@x.es"), Partes{});
  // Only e-mail spans are read.
  const std::string texto = "ana.gil@empresa.es";
  // The same text splits into two pieces as an e-mail span, so only the category check can empty
  // the result here.
  const Tramo otro{0, texto.size(), categoria::kPersona, 2, 0};
  EXPECT_TRUE(partes_del_usuario_de_correo(texto, std::span<const Tramo>(&otro, 1)).empty());
}

TEST(TramosYFichasDelOrquestador, LaRecogidaGuardaCadaEntradaDesvelada) {
  const auto lista = prueba::velar_palabras({"Calle", "Avenida", "Rua"});
  EstadoDelVelo velo(lista->lista.clave);
  const std::span<const uint8_t> datos(lista->lista.datos, lista->lista.largo_total);
  RecogidaDesvelada recogida;
  EXPECT_EQ(recogida.pendiente, 1);
  // The entries lie back to back in the data, so an entry's offset is the sum of the lengths
  // before it. The comma runs left to right: the current length is added before k moves on, where
  // the other order would add the next entry's.
  for (uint64_t k = 0, desde = 0; k < lista->lista.cuantas; desde += lista->lista.largos[k], ++k)
    desvelar_texto(velo, datos, desde, lista->lista.largos[k], anadir_texto_desvelado, &recogida);
  EXPECT_EQ(recogida.textos, (std::vector<std::string>{"Calle", "Avenida", "Rua"}));
  EXPECT_EQ(recogida.pendiente, 0);
  // The whole-word test asked with every entry, as the orchestrator asks it.
  size_t largo = 0;
  // Only "Avenida" opens this text as a whole word, so largo ends at its 7 bytes whatever the
  // order of the entries.
  for (const std::string& w : recogida.textos)
    if (const std::optional<size_t> n = empieza_por_palabra("Avenida de Roma 3", w)) largo = *n;
  EXPECT_EQ(largo, 7u);
}

TEST(TramosYFichasDelOrquestador, UnaConfianzaParaLaLista) {
  // The spans start with confidences 0 and 2 and flags 1 and 0, so one call has to raise one
  // confidence, lower the other and clear a set flag.
  std::vector<Tramo> t = {{0, 3, 236, 0, 1}, {4, 9, 238, 2, 0}};
  tramos_con_confianza(t, 1);
  EXPECT_EQ(t[0].confianza, 1);
  EXPECT_EQ(t[0].marca, 0);
  EXPECT_EQ(t[1].confianza, 1);
  EXPECT_EQ(t[1].inicio, 4u);
  EXPECT_EQ(t[1].categoria, 238);
}

}  // namespace
}  // namespace motor
