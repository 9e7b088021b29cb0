// Messages the page shows over the game, in the player's language (the ?lang= of the address,
// else the browser's languages, else English): the game open in another tab, a stored save
// that could not be read, progress that could not be stored, the game closed. The panel is
// index.html's #notice; a --pre-js, so the store and the library reach it as Module.tarvicNotice.
Module.tarvicNotice = (function() {
  // [title, text, hint]; the hint says how the panel goes away (none: it goes by itself).
  var TEXTS = {
    elsewhere: {
      en: ['Tarvic is open in another tab', 'It will continue here as soon as that tab is closed.'],
      ru: ['Tarvic открыт в другой вкладке', 'Игра продолжится здесь, как только та вкладка будет закрыта.'],
      pl: ['Tarvic jest otwarty w innej karcie', 'Gra będzie kontynuowana tutaj, gdy tamta karta zostanie zamknięta.'],
      es: ['Tarvic está abierto en otra pestaña', 'Continuará aquí en cuanto se cierre esa pestaña.'],
      pt: ['O Tarvic está aberto em outra aba', 'O jogo continua aqui assim que aquela aba for fechada.'],
      de: ['Tarvic ist in einem anderen Tab geöffnet', 'Es geht hier weiter, sobald jener Tab geschlossen ist.'],
      fr: ['Tarvic est ouvert dans un autre onglet', 'Le jeu reprendra ici dès que cet onglet sera fermé.'],
      it: ["Tarvic è aperto in un'altra scheda", 'Il gioco continuerà qui appena quella scheda sarà chiusa.'],
      tr: ['Tarvic başka bir sekmede açık', 'O sekme kapanınca oyun burada devam edecek.'],
      id: ['Tarvic terbuka di tab lain', 'Permainan berlanjut di sini begitu tab itu ditutup.'],
    },
    unread: {
      en: ['Your saved game could not be read', 'It is kept as it was. Nothing will be saved during this visit; reload the page to try again.', 'Tap to continue'],
      ru: ['Не удалось прочитать сохранение', 'Оно осталось нетронутым. До перезагрузки страницы прогресс не сохраняется; перезагрузите её, чтобы попробовать снова.', 'Нажмите, чтобы продолжить'],
      pl: ['Nie udało się odczytać zapisu gry', 'Zapis pozostał nietknięty. Podczas tej wizyty nic nie zostanie zapisane; odśwież stronę, aby spróbować ponownie.', 'Dotknij, aby kontynuować'],
      es: ['No se pudo leer tu partida guardada', 'Se conserva tal como estaba. Durante esta visita no se guardará nada; recarga la página para volver a intentarlo.', 'Toca para continuar'],
      pt: ['Não foi possível ler seu jogo salvo', 'Ele continua como estava. Nada será salvo nesta visita; recarregue a página para tentar de novo.', 'Toque para continuar'],
      de: ['Dein Spielstand konnte nicht gelesen werden', 'Er bleibt unverändert erhalten. Bei diesem Besuch wird nichts gespeichert; lade die Seite neu, um es noch einmal zu versuchen.', 'Tippen zum Weiterspielen'],
      fr: ['Impossible de lire ta partie sauvegardée', 'Elle est conservée telle quelle. Rien ne sera enregistré pendant cette visite ; recharge la page pour réessayer.', 'Touche pour continuer'],
      it: ['Impossibile leggere il salvataggio', 'È rimasto com’era. Durante questa visita non verrà salvato nulla; ricarica la pagina per riprovare.', 'Tocca per continuare'],
      tr: ['Kayıtlı oyunun okunamadı', 'Olduğu gibi korunuyor. Bu ziyarette hiçbir şey kaydedilmeyecek; yeniden denemek için sayfayı yenile.', 'Devam etmek için dokun'],
      id: ['Simpanan permainanmu tidak dapat dibaca', 'Simpanan itu tetap utuh. Selama kunjungan ini tidak ada yang disimpan; muat ulang halaman untuk mencoba lagi.', 'Ketuk untuk melanjutkan'],
    },
    unstored: {
      en: ['Your progress could not be stored', 'The browser refused to keep it. The game keeps trying.', 'Tap to continue'],
      ru: ['Не удалось сохранить прогресс', 'Браузер не дал его записать. Игра будет пробовать снова.', 'Нажмите, чтобы продолжить'],
      pl: ['Nie udało się zapisać postępów', 'Przeglądarka odmówiła zapisu. Gra będzie próbować dalej.', 'Dotknij, aby kontynuować'],
      es: ['No se pudo guardar tu progreso', 'El navegador no lo permitió. El juego lo seguirá intentando.', 'Toca para continuar'],
      pt: ['Não foi possível salvar seu progresso', 'O navegador não permitiu. O jogo continua tentando.', 'Toque para continuar'],
      de: ['Dein Fortschritt konnte nicht gespeichert werden', 'Der Browser hat das Speichern verweigert. Das Spiel versucht es weiter.', 'Tippen zum Weiterspielen'],
      fr: ['Impossible d’enregistrer ta progression', 'Le navigateur l’a refusé. Le jeu continue d’essayer.', 'Touche pour continuer'],
      it: ['Impossibile salvare i progressi', 'Il browser non lo ha permesso. Il gioco continua a riprovare.', 'Tocca per continuare'],
      tr: ['İlerlemen kaydedilemedi', 'Tarayıcı kaydetmeye izin vermedi. Oyun denemeyi sürdürüyor.', 'Devam etmek için dokun'],
      id: ['Kemajuanmu tidak dapat disimpan', 'Browser menolak menyimpannya. Permainan terus mencoba.', 'Ketuk untuk melanjutkan'],
    },
    closed: {
      en: ['Tarvic is closed', '', 'Tap to play again'],
      ru: ['Tarvic закрыт', '', 'Нажмите, чтобы играть снова'],
      pl: ['Tarvic jest zamknięty', '', 'Dotknij, aby zagrać ponownie'],
      es: ['Tarvic está cerrado', '', 'Toca para volver a jugar'],
      pt: ['O Tarvic está fechado', '', 'Toque para jogar de novo'],
      de: ['Tarvic ist beendet', '', 'Tippen, um wieder zu spielen'],
      fr: ['Tarvic est fermé', '', 'Touche pour rejouer'],
      it: ['Tarvic è chiuso', '', 'Tocca per giocare di nuovo'],
      tr: ['Tarvic kapandı', '', 'Yeniden oynamak için dokun'],
      id: ['Tarvic ditutup', '', 'Ketuk untuk bermain lagi'],
    },
  };
  var LANGS = ['en', 'ru', 'pl', 'es', 'pt', 'de', 'fr', 'it', 'tr', 'id'];
  var ALIAS = {'in': 'id'};

  function language() {
    var asked = [];
    var q = /(?:^|[?&])(?:--)?lang=([^&]*)/.exec(location.search);
    if (q) asked.push(decodeURIComponent(q[1]));
    asked = asked.concat(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || '']);
    for (var i = 0; i < asked.length; ++i) {
      var code = String(asked[i]).toLowerCase().split(/[-_]/)[0];
      code = ALIAS[code] || code;
      if (LANGS.indexOf(code) >= 0) return code;
    }
    return 'en';
  }

  var shown = '', onTap = null;
  function panel() { return document.getElementById('notice'); }

  // `tap`: what a tap (or a key) on the panel does; without it the panel waits for hide().
  function show(key, tap) {
    var el = panel(), t = TEXTS[key];
    if (!el || !t) return;
    var lang = language(), s = t[lang] || t.en;
    el.lang = lang;
    el.querySelector('h1').textContent = s[0];
    el.querySelector('.text').textContent = s[1];
    el.querySelector('.hint').textContent = tap ? s[2] || '' : '';
    el.className = key;
    el.hidden = false;
    shown = key;
    onTap = tap || null;
  }

  function hide(key) {
    var el = panel();
    if (!el || (key && key !== shown)) return;
    el.hidden = true;
    el.className = '';
    shown = '';
    onTap = null;
  }

  function tapped(ev) {
    if (!shown || !onTap) return;
    var act = onTap;
    if (ev.type === 'pointerdown') ev.preventDefault();
    act();
  }
  function listen() { panel().addEventListener('pointerdown', tapped); }
  if (panel()) listen();
  else document.addEventListener('DOMContentLoaded', function() { if (panel()) listen(); });
  window.addEventListener('keydown', function(ev) {
    if (ev.key === 'Enter' || ev.key === ' ' || ev.key === 'Escape') tapped(ev);
  }, true);

  return {show: show, hide: hide, shown: function() { return shown; }, language: language};
})();
