INSERT INTO T VALUES ('it''s; -- not a comment');
/* open comment
