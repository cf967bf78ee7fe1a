#include "motor/reglas/paises/contexto_del_candidato.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

struct Texto {
  std::string texto;
  std::vector<TramoDePalabra> fichas;
  explicit Texto(std::string t) : texto(std::move(t)), fichas(palabras_del_texto(texto)) {}
  // The index of the first token that equals `palabra`.
  size_t indice(std::string_view palabra) const {
    for (size_t k = 0; k < fichas.size(); ++k)
      if (std::string_view(texto).substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio) == palabra) return k;
    ADD_FAILURE() << palabra << " is no token";
    return 0;
  }
  size_t donde(std::string_view trozo) const { return texto.find(trozo); }
};

TEST(PalabraClaveAntes, LooksAtUpToFourTokensOnTheLine) {
  const std::string_view claves[] = {"cedula", "ruc"};
  const Texto t("C\xC3\xA9" "dula 8 1 2 3 4 5");
  EXPECT_FALSE(palabra_clave_antes(t.texto, t.fichas, 0, claves));
  EXPECT_TRUE(palabra_clave_antes(t.texto, t.fichas, 1, claves));  // folded: Cédula
  EXPECT_TRUE(palabra_clave_antes(t.texto, t.fichas, 4, claves));
  EXPECT_FALSE(palabra_clave_antes(t.texto, t.fichas, 5, claves));  // five tokens back
  const Texto salto("RUC\n155-1234");
  EXPECT_FALSE(palabra_clave_antes(salto.texto, salto.fichas, 1, claves));
  const auto velada = prueba::velar_palabras({"ruc"});
  const Texto ruc("RUC 155-1234");
  EXPECT_TRUE(palabra_clave_antes(ruc.texto, ruc.fichas, 1, velada->lista));
}

TEST(PalabraClaveAntes, FillerWordsMayStandBetween) {
  const auto claves = prueba::velar_palabras({"cpf"});
  const Texto t("CPF do n\xC2\xBA 123.456.789-09");
  const ClaveConRelleno r = palabra_clave_antes_con_relleno(t.texto, t.fichas, 3, claves->lista);
  EXPECT_TRUE(r.encontrada);
  EXPECT_EQ(r.ficha, 0u);
  const Texto otra("CPF do cliente 123.456.789-09");
  const ClaveConRelleno s = palabra_clave_antes_con_relleno(otra.texto, otra.fichas, 3, claves->lista);
  EXPECT_FALSE(s.encontrada);
  EXPECT_EQ(s.ficha, 2u);
  EXPECT_TRUE(token_en_lista_plegada(t.texto, t.fichas, 0, claves->lista));
  EXPECT_FALSE(token_en_lista_plegada(t.texto, t.fichas, 1, claves->lista));
}

TEST(FraseVeladaAntes, PhraseEndsFewerThanFiveCharactersBefore) {
  const auto frases = prueba::velar_palabras({"numero de cuenta"});
  const std::string cuatro = "N\xC3\xBAmero de cuenta    12345", cinco = "numero de cuenta     12345";
  EXPECT_TRUE(frase_velada_antes(cuatro, cuatro.find("12345"), frases->lista));
  EXPECT_FALSE(frase_velada_antes(cinco, cinco.find("12345"), frases->lista));
  const std::string partida = "numero de\ncuenta: 12345";
  EXPECT_FALSE(frase_velada_antes(partida, partida.find("12345"), frases->lista));
}

TEST(FraseVeladaAntes, AWordCutByTheWindowIsDropped) {
  const std::string cola(37, 'c');
  const auto frases = prueba::velar_palabras({"ab " + cola});
  const std::string cortada = "grab " + cola + " 9", entera = "gr ab " + cola + " 9";
  EXPECT_FALSE(frase_velada_antes(cortada, cortada.size() - 1, frases->lista));
  EXPECT_TRUE(frase_velada_antes(entera, entera.size() - 1, frases->lista));
}

TEST(FraseVeladaAntes, ThePhraseIsTheWholeOfTheWindowsLastWords) {
  const auto frases = prueba::velar_palabras({"numero de cuenta", "iban code", "de  pago"});
  const std::pair<const char*, bool> casos[] = {
      {"Su numero de cuenta: 12345", true},           {"numero  de \t cuenta 12345", true},
      {"Su numero de cuenta corriente 12345", false}, {"de cuenta 12345", false},  // not the end; only a tail
      {"xnumero de cuenta 12345", false},             {"el IBAN-code 12345", true},
      {"de pago 12345", false},                       {"12345", false},            // an entry's empty word; nothing before
  };
  for (const auto& [texto, hallada] : casos) {
    const std::string t = texto;
    EXPECT_EQ(frase_velada_antes(t, t.find("12345"), frases->lista), hallada) << t;
  }
}

// Turning words down by their shape before the window is read never changes an answer.
TEST(FraseVeladaAntes, TheShapeOfTheLastWordsGivesTheSameAnswers) {
  const auto frases = prueba::velar_palabras({"numero de cuenta", "iban code", "roll no", "sort code"});
  const FinalesDeLista finales = finales_de_lista(frases->lista);
  const std::pair<const char*, bool> casos[] = {
      {"Su NUMERO DE CUENTA: 12345", true}, {"el IBAN-CODE 12345", true},   {"Roll No. 12345", true},
      {"Roll Nos 12345", false},            {"the code 12345", false},      {"sort cod 12345", false},
      {"N\xC3\xBAmero de cuenta 12345", true}, {"xn\xC3\xBAmero de cuenta 12345", false}, {"ab7code 12345", false},
      {"iban codes 12345", false},          {"code 12345", false},          {"12345", false},
  };
  for (const auto& [texto, hallada] : casos) {
    const std::string t = texto;
    EXPECT_EQ(frase_velada_antes(t, t.find("12345"), frases->lista), hallada) << t;
    EXPECT_EQ(frase_velada_antes(t, t.find("12345"), frases->lista, finales), hallada) << t;
  }
}

TEST(PalabrasEntreTokens, FoldedWordsOfTheGap) {
  const Texto t("sort, de la code");
  EXPECT_EQ(palabras_entre_tokens(t.texto, t.fichas, 0, 1), std::optional<std::string>(""));
  EXPECT_EQ(palabras_entre_tokens(t.texto, t.fichas, 0, 3), std::optional<std::string>("de la"));
  const Texto cuarenta("a" + std::string(40, ' ') + "b"), cuarenta_y_uno("a" + std::string(41, ' ') + "b");
  EXPECT_TRUE(palabras_entre_tokens(cuarenta.texto, cuarenta.fichas, 0, 1).has_value());
  EXPECT_FALSE(palabras_entre_tokens(cuarenta_y_uno.texto, cuarenta_y_uno.fichas, 0, 1).has_value());
  const Texto salto("a\nb");
  EXPECT_FALSE(palabras_entre_tokens(salto.texto, salto.fichas, 0, 1).has_value());
}

TEST(EtiquetaConDosPuntos, ListedLabelColonAndNoHyphen) {
  struct Caso {
    const char* texto;
    const char* valor;
    bool esperado;
  } casos[] = {
      {"Placa: AB1234", "AB1234", true},
      {"Veh\xC3\xAD" "culo :\t AB1234", "AB1234", true},
      {"Placa AB1234", "AB1234", false},
      {"Placa: AB-1234", "AB-1234", false},
      {"Color: AB1234", "AB1234", false},
      {": AB1234", "AB1234", false},
      {"Placa: AB1234, Arequipa", "AB1234", false},  // the text points to Peru
  };
  for (const Caso& c : casos) {
    const Texto t(c.texto);
    EXPECT_EQ(etiqueta_con_dos_puntos(t.texto, t.fichas, t.indice(c.valor)), c.esperado) << c.texto;
  }
}

TEST(LineaSinEtiquetaAjena, ALabelInsideASentenceSpeaksAgainst) {
  const auto enlaces = prueba::velar_palabras({"de", "el", "n\xC2\xBA"});
  const auto etiquetas = prueba::velar_palabras({"telefono", "cuit"});
  struct Caso {
    const char* texto;
    bool esperado;
  } casos[] = {
      {"Tel\xC3\xA9" "fono 12345678", true},            // the label starts the line
      {"Llame al tel\xC3\xA9" "fono: 12345678", true},  // a colon follows it
      {"Su CUIT n\xC2\xBA 12345678", true},             // link words follow it
      {"Llame al n\xC3\xBAmero de el tel\xC3\xA9" "fono 12345678", true},  // after "de" and a link word
      {"Llame al tel\xC3\xA9" "fono 12345678", false},  // inside a sentence
      {"Juan P\xC3\xA9rez 12345678", true},             // no label at all
      {"otra linea\nn\xC2\xBA 12345678", true},          // only link words on the line
  };
  for (const Caso& c : casos) {
    const std::string texto = c.texto;
    EXPECT_EQ(linea_sin_etiqueta_ajena(texto, texto.find("12345678"), enlaces->lista, etiquetas->lista), c.esperado)
        << c.texto;
  }
  // "de" between a link word and the label: "nº de teléfono" with "de" itself no link word.
  const auto sin_de = prueba::velar_palabras({"n\xC2\xBA"});
  const std::string de = "Llame al n\xC2\xBA de tel\xC3\xA9" "fono 12345678", otra = "Llame al sitio de tel\xC3\xA9" "fono 12345678";
  EXPECT_TRUE(linea_sin_etiqueta_ajena(de, de.find("12345678"), sin_de->lista, etiquetas->lista));
  EXPECT_FALSE(linea_sin_etiqueta_ajena(otra, otra.find("12345678"), sin_de->lista, etiquetas->lista));
  // The built-in lists: a telephone label inside a sentence.
  const std::string frase = "llame al telefono 12345678", rotulo = "Tel\xC3\xA9" "fono: 12345678";
  EXPECT_FALSE(linea_sin_etiqueta_ajena(frase, frase.find("1")));
  EXPECT_TRUE(linea_sin_etiqueta_ajena(rotulo, rotulo.find("1")));
}

TEST(CredencialesEnLaLineaAnterior, ValueMustStartTheNextLine) {
  const std::string bien = "Sus Credenciales:\n  12.345.678", misma = "credenciales 12.345.678",
                    tras = "Credencial\nfoo 12.345", singular = "credencial\n12.345";
  EXPECT_TRUE(credenciales_en_la_linea_anterior(bien, bien.find("12")));
  EXPECT_FALSE(credenciales_en_la_linea_anterior(misma, misma.find("12")));
  EXPECT_FALSE(credenciales_en_la_linea_anterior(tras, tras.find("12")));
  EXPECT_TRUE(credenciales_en_la_linea_anterior(singular, singular.find("12")));
}

TEST(PalabrasAlrededor, PreviousWordsStayOnTheLine) {
  const Texto t("Otra Linea\nNUM. C\xC3\xA9" "dula de 123");
  const size_t i = t.indice("123");
  EXPECT_EQ(palabras_previas(t.texto, t.fichas, i, 2), (std::vector<std::string>{"de", "cedula"}));
  EXPECT_EQ(palabras_previas(t.texto, t.fichas, i, 9), (std::vector<std::string>{"de", "cedula", "num"}));
  EXPECT_TRUE(palabras_previas(t.texto, t.fichas, t.indice("NUM"), 3).empty());
  const auto lista = prueba::velar_palabras({"sa", "ltda"});
  const Texto e("Acme S.A");
  EXPECT_TRUE(palabra_siguiente_en_lista(e.texto, e.fichas, 0, 5, 8, lista->lista));
  const Texto dos("Acme  SA");
  EXPECT_FALSE(palabra_siguiente_en_lista(dos.texto, dos.fichas, 0, 6, 8, lista->lista));
}

}  // namespace
}  // namespace motor
